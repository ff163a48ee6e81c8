#include "content/looks/LookAssets.h"

#include "engine/core/ContentPath.h"
#include "engine/core/FileRead.h"
#include "engine/data/JsonFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <boost/describe.hpp>

#include "engine/core/Log.h"
#include "engine/data/FieldLimits.h"
#include "engine/data/RecordJson.h"
#include "engine/render/Assets.h"
#include "engine/render/ParticleLook.h"
#include "engine/render/PictureCheck.h"
#include "engine/render/ShaderSource.h"

namespace content {

namespace {

struct ShaderEntry {
    std::string id;
    /// Source files, relative to the content folder.
    std::string vertex;
    std::string fragment;
};
BOOST_DESCRIBE_STRUCT(ShaderEntry, (), (id, vertex, fragment))

struct ParticleEntry {
    std::string id;
    engine::ParticleLook look;
};
BOOST_DESCRIBE_STRUCT(ParticleEntry, (), (id, look))

struct LookRecord {
    std::vector<ShaderEntry> shaders;
    std::vector<ParticleEntry> particles;
};
// The member names listed here are what generic code sees, so renaming a member also changes the
// name it is known by there.
BOOST_DESCRIBE_STRUCT(LookRecord, (), (shaders, particles))

// Every count and size the renderer allocates or draws by has a ceiling, so a typo cannot exhaust
// memory or fill the screen: sparks per run, speeds and palette entries taken in turn, a spark's width.
constexpr int kMaxSparks = 1000;
constexpr std::size_t kMaxTurns = 64;
constexpr float kMaxSparkSize = 1000.0f;
constexpr std::size_t kMaxShaders = 64;
constexpr std::size_t kMaxParticleLooks = 256;

engine::FieldLimits<engine::ParticleLook> ParticleLookLimits() {
    using L = engine::ParticleLook;
    return engine::FieldLimits<L>()
        .Within(&L::count, 0, kMaxSparks)
        .NotEmpty(&L::speeds)
        .AtMostItems(&L::speeds, kMaxTurns)
        .AtMostItems(&L::palette, kMaxTurns)
        .Within(&L::size, 0.0f, kMaxSparkSize)
        .Within(&L::shrink, 0.0f, 1.0f);
}

engine::FieldLimits<LookRecord> LookRecordLimits() {
    return engine::FieldLimits<LookRecord>()
        .AtMostItems(&LookRecord::shaders, kMaxShaders)
        .AtMostItems(&LookRecord::particles, kMaxParticleLooks);
}

/// The first limit the record breaks, as "field \"particles[1].look.count\": …", or empty.
std::string LimitProblem(const LookRecord& record) {
    if (const auto failure = LookRecordLimits().Check(record))
        return "field \"" + failure->field + "\": " + failure->problem;
    const auto limits = ParticleLookLimits();
    for (std::size_t i = 0; i < record.particles.size(); ++i)
        if (const auto failure = limits.Check(record.particles[i].look))
            return "field \"particles[" + std::to_string(i) + "].look." + failure->field +
                   "\": " + failure->problem;
    return {};
}

// What the interface and the gate labels can show in every language of the translation table.
const std::vector<engine::GlyphRange> kGlyphRanges = {
    {0x20, 0x5F},    // ASCII
    {0xA0, 0x60},    // Latin-1, with the gate signs × and ÷
    {0x100, 0x80},   // Latin Extended-A
    {0x370, 0x90},   // Greek
    {0x400, 0x100},  // Cyrillic
    {0x2010, 0x30},  // dashes, quotes, ellipsis
    {0x20AC, 0x1},   // euro sign
    {0x2212, 0x1},   // minus sign
};

/// Reads one shader source; false when it cannot be read or cannot be one, with an error line when
/// `report` is set.
bool ReadSource(const std::string& contentDir, const std::string& file, const std::string& field,
                std::string& out, bool report = true) {
    std::string problem = "no file is named";
    if (const auto outside = engine::ContentPathProblem(file))
        problem = *outside;
    else if (file.empty() ||
             !engine::ReadWholeFile(contentDir + "/" + file, out, problem, engine::kMaxRecordFileBytes))
        problem = "shader source \"" + file + "\" cannot be read: " + problem;
    else if (const std::string wrong = engine::ShaderSourceProblem(out); !wrong.empty())
        problem = "shader source \"" + file + "\" " + wrong;
    else
        return true;
    if (report)
        engine::log::Error("content: {}/{}: field \"{}\": {}", contentDir, LookAssets::kFile, field, problem);
    return false;
}

}  // namespace

bool LookAssets::Register(engine::Assets& assets, const std::string& contentDir) {
    const std::string path = contentDir + "/" + kFile;
    LookRecord record;
    const engine::DataResult read = engine::ReadRecordFile(path, record);
    if (!read.ok) {
        engine::log::Error("content: {}", read.error);
        return false;
    }
    if (!read.warning.empty())
        engine::log::Warning(read.warning);
    if (const std::string problem = LimitProblem(record); !problem.empty()) {
        engine::log::Error("content: {}: {}", path, problem);
        return false;
    }
    for (std::size_t i = 0; i < record.shaders.size(); ++i) {
        const ShaderEntry& entry = record.shaders[i];
        const std::string field = "shaders[" + std::to_string(i) + "]";
        auto shader = std::make_shared<engine::ShaderSource>();
        if (!ReadSource(contentDir, entry.vertex, field + ".vertex", shader->vertex) ||
            !ReadSource(contentDir, entry.fragment, field + ".fragment", shader->fragment) ||
            !assets.Register(entry.id, std::move(shader)))
            return false;
    }
    for (const ParticleEntry& entry : record.particles)
        if (!assets.Register(entry.id, std::make_shared<engine::ParticleLook>(entry.look)))
            return false;
    return true;
}

engine::GlRenderOptions LookAssets::RenderOptions(const engine::Assets& assets,
                                                  const std::string& contentDir) {
    engine::GlRenderOptions options;
    options.assets = &assets;
    options.glyphRanges = kGlyphRanges;
    options.spriteFolder = contentDir + "/" + kIconFolder;
    if (std::filesystem::exists(kFontPath)) {
        options.fontPath = kFontPath;
        // A damaged interface font falls back to the other shipped one, gate labels and all.
        options.fallbackFontPath = kFallbackFontPath;
    } else {
        engine::log::Warning(
            "content: the interface font \"{}\" is not installed (scripts/setup installs it); "
            "text is drawn in \"{}\".",
            kFontPath, kFallbackFontPath);
        options.fontPath = kFallbackFontPath;
    }
    return options;
}

std::vector<LookAssets::AuthoredShader> LookAssets::ReadShaders(const std::string& contentDir) {
    std::vector<AuthoredShader> shaders;
    LookRecord record;
    // Register has said what is wrong with a record or a source that does not read.
    if (!engine::ReadRecordFile(contentDir + "/" + kFile, record).ok || !LimitProblem(record).empty())
        return shaders;
    for (std::size_t i = 0; i < record.shaders.size(); ++i) {
        const ShaderEntry& entry = record.shaders[i];
        AuthoredShader shader{
            entry.id, "shaders[" + std::to_string(i) + "]", entry.vertex + ", " + entry.fragment, {}};
        if (ReadSource(contentDir, entry.vertex, shader.field + ".vertex", shader.source.vertex, false) &&
            ReadSource(contentDir, entry.fragment, shader.field + ".fragment", shader.source.fragment, false))
            shaders.push_back(std::move(shader));
    }
    return shaders;
}

int LookAssets::CheckPictures(const std::string& contentDir) {
    const std::filesystem::path folder = std::filesystem::path(contentDir) / kIconFolder;
    std::error_code error;
    // With the error code passed in, a folder that cannot be examined gives false instead of an
    // exception, and is reported like a missing one.
    if (!std::filesystem::is_directory(folder, error)) {
        engine::log::Error("content: {}: the picture folder is missing", folder.generic_string());
        return 1;
    }
    std::vector<std::filesystem::path> pictures;
    // Subfolders are not entered, and files with another extension, ".SVG" included, are passed
    // over without counting as problems.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".svg")
            pictures.push_back(entry.path());
    // One order whatever the file system's, so two runs print the same lines.
    std::sort(pictures.begin(), pictures.end());
    int problems = 0;
    for (const std::filesystem::path& picture : pictures) {
        std::string problem;
        // The name is tested first, so a badly named picture gets that one message and its file is
        // not opened. The stem is the name without ".svg": "coin.svg" is tested as "coin".
        if (!engine::IsPlainPictureName(picture.stem().string()))
            problem = "has a name no sprite id can take (letters, digits, \"-\", \"_\", \".\")";
        else
            engine::CheckPictureFile(picture, problem);
        // The text itself is the verdict: it starts empty for every picture, and whatever was
        // written into it makes the picture a problem.
        if (!problem.empty()) {
            engine::log::Error("content: {}: {}", picture.generic_string(), problem);
            ++problems;
        }
    }
    return problems;
}

}  // namespace content
