#pragma once

#include <memory>

namespace engine {

/// Something a checked handle can point at: it carries a token that dies with it.
class Tracked {
public:
    Tracked() = default;
    // A copy is a different thing and gets its own token.
    Tracked(const Tracked&) : _token(std::make_shared<char>(0)) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() = default;

    std::weak_ptr<const char> LifeToken() const { return _token; }

private:
    std::shared_ptr<const char> _token = std::make_shared<char>(0);
};

}  // namespace engine
