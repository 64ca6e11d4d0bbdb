#include "pf/scene/VisitPhase.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "pf/scene/Director.h"

namespace pf {
namespace {

struct Entry {
    std::string name;
    int order;
    std::shared_ptr<VisitPhase::Task> task;  // null once removed
};

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

// Stable: equal orders keep their first-added order.
void sortByOrder(std::vector<Entry>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
}

bool running = false;  // inside run(): new entries wait at the end until it returns

Entry* find(const std::string& name) {
    for (Entry& e : entries())
        if (e.name == name && e.task) return &e;
    return nullptr;
}

}  // namespace

void VisitPhase::addTask(const std::string& name, Task task, int order) {
    install();
    if (Entry* e = find(name)) {
        e->task = std::make_shared<Task>(std::move(task));  // a running task stays alive
        return;
    }
    std::vector<Entry>& list = entries();
    list.push_back({name, order, std::make_shared<Task>(std::move(task))});
    if (!running) sortByOrder(list);
}

void VisitPhase::removeTask(const std::string& name) {
    if (Entry* e = find(name)) e->task.reset();
}

bool VisitPhase::hasTask(const std::string& name) { return find(name) != nullptr; }

void VisitPhase::install() { Director::getInstance()->setVisitPhase(&VisitPhase::run); }

void VisitPhase::run() {
    std::vector<Entry>& list = entries();
    const std::size_t count = list.size();  // tasks added meanwhile wait for the next phase
    running = true;
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Task> task = list[i].task;  // kept alive if the task replaces itself
        if (task && *task) (*task)();
    }
    running = false;
    list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return !e.task; }), list.end());
    sortByOrder(list);
}

}  // namespace pf
