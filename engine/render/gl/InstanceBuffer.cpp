#include "engine/render/gl/InstanceBuffer.h"

#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kAlignment = 16;
constexpr std::size_t kFirstCapacity = 64 * 1024;

}  // namespace

InstanceBuffer::InstanceBuffer() {
    glGenBuffers(1, &_buffer);
}

InstanceBuffer::~InstanceBuffer() {
    glDeleteBuffers(1, &_buffer);
}

std::size_t InstanceBuffer::Append(const void* data, std::size_t bytes) {
    const std::size_t offset = (_staged.size() + kAlignment - 1) / kAlignment * kAlignment;
    _staged.resize(offset + bytes);
    if (bytes > 0)
        std::memcpy(_staged.data() + offset, data, bytes);
    return offset;
}

void InstanceBuffer::Upload() {
    if (_staged.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    // Grown by doubling, so storage of one size is orphaned frame after frame: the driver hands the
    // same blocks back instead of growing its heap.
    std::size_t capacity = _capacity ? _capacity : kFirstCapacity;
    while (capacity < _staged.size())
        capacity *= 2;
    _capacity = capacity;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_staged.size()), _staged.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace engine
