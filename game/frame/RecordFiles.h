#pragma once

#include <string>

namespace game {

/// Reads an authored record from a JSON file by field name. False with `error` naming the file, the
/// field and the problem.
template <typename T>
bool ReadRecordFile(const std::string& path, T& record, std::string& error);

}  // namespace game

#include "game/frame/RecordFiles.inl"
