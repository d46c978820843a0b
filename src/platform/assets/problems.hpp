#pragma once
// The problems list of a template load or check: every problem found, each with where it was found.
#include <string>
#include <vector>

namespace Platform {

/// Problems found while reading or checking a template, each prefixed with where it was found
/// ("OptionsWindow/Button: Character.Money: expected an integer, got a string").
class Problems {
public:
    void Add(std::string message);
    /// Adds with a location taken earlier by Where() (for problems found after the scope closed).
    void AddAt(const std::string& where, std::string message);
    /// The current location prefix, "" at the top.
    std::string Where() const;
    bool Empty() const { return messages_.empty(); }
    const std::vector<std::string>& Messages() const { return messages_; }

    /// Scoped location parts ("Character", "Money", "[2]"); joined into the prefix of Add.
    class Scope {
    public:
        Scope(Problems& problems, std::string part);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Problems& problems_;
    };

private:
    std::vector<std::string> where_;
    std::vector<std::string> messages_;
};

}  // namespace Platform
