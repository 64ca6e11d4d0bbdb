#pragma once
// The description of one armature: its name, size and movements, as read from an
// armature file:
//   <armature name="upgrade" width="200" height="200">
//     <movement name="once" frames="48" loop="0"/>
//   </armature>
// Immutable once registered; armatures retain the data they play. Main thread only.

#include <string>
#include <vector>

#include "pf/base/Geometry.h"
#include "pf/base/Ref.h"

namespace pf {

class AnimationData : public Ref {
public:
    struct Movement {
        std::string name;
        int frames;  // at 60 frames per second; at least 1
        bool loop;
    };

    // Autoreleased.
    static AnimationData* create(const std::string& name, const Size& size, std::vector<Movement> movements);

    const std::string& getName() const { return name_; }
    const Size& getSize() const { return size_; }
    // Movements in file order.
    const std::vector<Movement>& getMovements() const { return movements_; }
    std::size_t getMovementCount() const { return movements_.size(); }
    // The movement of that name, or null.
    const Movement* getMovement(const std::string& movementName) const;

private:
    AnimationData(std::string name, const Size& size, std::vector<Movement> movements)
        : name_(std::move(name)), size_(size), movements_(std::move(movements)) {}

    std::string name_;
    Size size_;
    std::vector<Movement> movements_;
};

}  // namespace pf
