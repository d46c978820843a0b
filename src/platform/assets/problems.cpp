/*
 * Collects messages under a stack of location parts. Each Scope pushes a part and its destructor
 * pops the last one, so scopes must close in the reverse order of opening.
 */
#include "platform/assets/problems.hpp"

namespace Platform {

std::string Problems::Where() const {
    std::string prefix;
    for (const auto& part : where_) {
        if (part.empty()) continue;
        // Parts "Menu", "Items", "[2]" join to "Menu: Items[2]".
        if (!prefix.empty() && part.front() != '[' && part.front() != '.') prefix += ": ";
        prefix += part;
    }
    return prefix;
}

void Problems::Add(std::string message) { AddAt(Where(), std::move(message)); }

void Problems::AddAt(const std::string& where, std::string message) {
    messages_.push_back(where.empty() ? std::move(message) : where + ": " + message);
}

Problems::Scope::Scope(Problems& problems, std::string part) : problems_(problems) {
    problems_.where_.push_back(std::move(part));
}

Problems::Scope::~Scope() { problems_.where_.pop_back(); }

}  // namespace Platform
