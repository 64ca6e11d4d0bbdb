#include "pf/loader/LayoutLoader.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "loader/LayoutParser.h"
#include "pf/action/ActionTimeline.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/loader/NodeReader.h"
#include "pf/loader/ObjectFactory.h"
#include "pf/ui/ListView.h"
#include "pf/ui/PageView.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf {
namespace {

// One file of a load, while it is being built.
struct FileBuild {
    std::string fullPath;
    std::vector<Node*> building;  // entries of this file still being built, outermost first
};

// One createNode call. Callbacks may start further loads, so loads nest too.
struct Load {
    LayoutLoader::Callback callback;
    std::vector<FileBuild> files;  // the nested files being built, outermost first
};

struct LoaderState {
    std::unordered_map<std::string, std::shared_ptr<const ParsedLayout>> cache;  // by full path
    std::vector<Load*> loads;                                                    // innermost last
};

LoaderState& state() {
    static LoaderState* instance = new LoaderState;
    return *instance;
}

// The parsed file, from the cache or read and parsed now; null (logged) on failure.
std::shared_ptr<const ParsedLayout> parsedFile(const std::string& file, std::string* fullPath) {
    FileUtils* files = FileUtils::getInstance();
    *fullPath = files->fullPathForFilename(file);
    if (fullPath->empty()) {
        log("layout: cannot read %s", file.c_str());
        return nullptr;
    }
    auto& cache = state().cache;
    if (auto it = cache.find(*fullPath); it != cache.end()) return it->second;
    std::vector<std::uint8_t> bytes;
    if (!files->readFile(*fullPath, &bytes)) {
        log("layout: cannot read %s", file.c_str());
        return nullptr;
    }
    std::string text(bytes.begin(), bytes.end());
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);  // a UTF-8 byte-order mark
    auto parsed = LayoutParser::parse(text, file);
    if (parsed) cache[*fullPath] = parsed;
    return parsed;
}

NodeReader* readerNamed(const std::string& name) {
    return dynamic_cast<NodeReader*>(ObjectFactory::getInstance()->createObject(name));
}

// class + "Reader", else kind + "Reader"; null (logged) when neither is registered.
NodeReader* readerFor(const LayoutNode& entry) {
    const std::string kindReader = entry.getKind() + "Reader";
    if (!entry.getClassName().empty()) {
        const std::string classReader = entry.getClassName() + "Reader";
        if (NodeReader* reader = readerNamed(classReader)) return reader;
        log("layout %s: no reader %s, using %s", entry.getSourceFile().c_str(), classReader.c_str(),
            kindReader.c_str());
    }
    NodeReader* reader = readerNamed(kindReader);
    if (!reader) log("layout %s: no reader %s", entry.getSourceFile().c_str(), kindReader.c_str());
    return reader;
}

// The nearest node of the current file still being built that handles callbacks.
ui::WidgetCallbackHandler* nearestHandler(const FileBuild& file) {
    for (auto it = file.building.rbegin(); it != file.building.rend(); ++it)
        if (auto* handler = dynamic_cast<ui::WidgetCallbackHandler*>(*it)) return handler;
    return nullptr;
}

void bindCallback(const FileBuild& file, const LayoutNode& entry, Node* node) {
    const auto& binding = entry.getCommon().callback;
    auto* widget = dynamic_cast<ui::Widget*>(node);
    if (!binding || !widget) return;
    ui::WidgetCallbackHandler* handler = nearestHandler(file);
    if (!handler) return;
    if (binding->type == "Click") {
        if (auto listener = handler->onLocateClickCallback(binding->name))
            widget->addClickEventListener(std::move(listener));
        return;
    }
    if (auto listener = handler->onLocateTouchCallback(binding->name))
        widget->addTouchEventListener(std::move(listener));
}

// A list view's widget child becomes an item, a page view's panel child a page; any
// other child is added (a scroll view's addChild puts it in the inner container).
void attach(Node* parent, Node* child) {
    auto* widget = dynamic_cast<ui::Widget*>(child);
    if (auto* list = dynamic_cast<ui::ListView*>(parent); list && widget) {
        list->pushBackCustomItem(widget);
        return;
    }
    auto* page = dynamic_cast<ui::Layout*>(child);
    if (auto* pages = dynamic_cast<ui::PageView*>(parent); pages && page) {
        pages->addPage(page);
        return;
    }
    parent->addChild(child);
}

Node* buildEntry(Load& load, const LayoutNode& entry) {
    NodeReader* reader = readerFor(entry);
    Node* node = reader ? reader->createNodeWithOptions(entry) : nullptr;
    if (!node) return nullptr;
    // Nested files push and pop their own FileBuild, so look the current one up afresh.
    load.files.back().building.push_back(node);
    bindCallback(load.files.back(), entry, node);
    for (const LayoutNode& childEntry : entry.getChildren()) {
        Node* child = buildEntry(load, childEntry);
        if (!child) continue;
        attach(node, child);
        if (load.callback) load.callback(child);
    }
    load.files.back().building.pop_back();
    return node;
}

Node* buildFile(Load& load, const std::string& file) {
    std::string fullPath;
    const std::shared_ptr<const ParsedLayout> parsed = parsedFile(file, &fullPath);  // kept while building
    if (!parsed) return nullptr;
    for (const FileBuild& outer : load.files) {
        if (outer.fullPath == fullPath) {
            log("layout %s: nested in itself", file.c_str());
            return nullptr;
        }
    }
    load.files.push_back({fullPath, {}});
    Node* root = buildEntry(load, parsed->root);
    load.files.pop_back();
    return root;
}

}  // namespace

Node* LayoutLoader::createNode(const std::string& file) { return createNode(file, Callback()); }

Node* LayoutLoader::createNode(const std::string& file, const Callback& callback) {
    Load load{callback, {}};
    auto& loads = state().loads;
    loads.push_back(&load);
    Node* root = buildFile(load, file);
    loads.pop_back();
    return root;
}

Node* LayoutLoader::createNestedNode(const std::string& file) {
    auto& loads = state().loads;
    if (loads.empty()) return createNode(file);
    return buildFile(*loads.back(), file);
}

ActionTimeline* LayoutLoader::createTimeline(const std::string& file) {
    std::string fullPath;
    auto parsed = parsedFile(file, &fullPath);
    return ActionTimeline::create(parsed ? parsed->timeline : nullptr);
}

void LayoutLoader::purgeCache() { state().cache.clear(); }

std::size_t LayoutLoader::getCachedFileCount() { return state().cache.size(); }

}  // namespace pf
