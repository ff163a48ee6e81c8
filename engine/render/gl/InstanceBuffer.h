#pragma once

#include <cstddef>
#include <vector>

#include <epoxy/gl.h>

namespace engine {

/// The one buffer every instanced draw of a frame reads from. A frame's instances are gathered here,
/// then sent in one upload into fresh storage (the last frame's is orphaned, so the GPU may still read
/// it), and each draw names the offset of its own. Once it has grown to the largest frame, a frame
/// allocates nothing, here or in the driver's heap.
class InstanceBuffer {
public:
    InstanceBuffer();
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    GLuint Id() const { return _buffer; }

    /// Starts a frame's gathering.
    void Clear() { _staged.clear(); }
    /// Appends `bytes` bytes and returns their offset; offsets keep every instance's floats aligned.
    std::size_t Append(const void* data, std::size_t bytes);
    std::size_t Size() const { return _staged.size(); }

    /// Sends what was gathered since Clear; draws may read it from then on.
    void Upload();

private:
    GLuint _buffer = 0;
    std::size_t _capacity = 0;
    std::vector<std::byte> _staged;
};

}  // namespace engine
