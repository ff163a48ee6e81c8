#pragma once

// Placeholder: the navigation system's owner fills this in.
namespace engine {

class NavWorld {
public:
    /// Moves every navigation agent by `scaledDelta` seconds and writes positions back to transforms.
    void Update(float scaledDelta) { (void)scaledDelta; }
};

}  // namespace engine
