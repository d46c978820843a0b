#pragma once
// The named parameters an animation is driven by; for now the boolean ones buttons set.
#include "platform/core/scene.hpp"

#include <map>
#include <string>

namespace Platform {

class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    /// False for a parameter never set.
    bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }

private:
    std::map<std::string, bool> bools_;
};

}  // namespace Platform
