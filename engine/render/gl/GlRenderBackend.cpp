#include "engine/render/gl/GlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Log.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ParticleLook.h"
#include "engine/render/PropertyId.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/ViewFrustum.h"
#include "engine/render/gl/CoverageTexture.h"
#include "engine/render/gl/DrawList.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlScreenPainter.h"
#include "engine/render/gl/GlSurface.h"
#include "engine/render/gl/InstanceBuffer.h"
#include "engine/render/gl/MeshShader.h"
#include "engine/render/gl/ParticleBillboards.h"
#include "engine/render/gl/PrimitiveMeshes.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/RoundedRectSlices.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/render/gl/TextLayoutCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypedRegistry.h"

namespace engine {

namespace {

// Sun from above, a little behind the camera's usual place, so the faces the rig sees are lit.
const Vec3 kLightDirection = glm::normalize(Vec3(0.3f, -1.0f, 0.45f));
constexpr float kOpaqueAlpha = 0.999f;
// A round shape narrower on screen than these many pixels is drawn with fewer facets, fewest below the
// second; the full shape is kept for what is large enough to show its outline. Facets go round the
// shape's own up axis, so its width across that axis is what shows them, however tall it is. A crowd
// member's body and head are each about 10 pixels across in a 540x960 window: six facets round show
// no corner there, and those shapes are most of the triangles of the frame; at twice the size the
// outline would show them, and eight are drawn.
constexpr float kMidPixels = 64.0f;
constexpr float kFarPixels = 16.0f;
// Narrower than this, a shape is a speck whose outline no facet changes.
constexpr float kTinyPixels = 5.0f;
// A frame the driver has not finished after this long is not waited for any longer. A page may not
// wait at all (WebGL allows no timeout but 0): there the browser paces the frames.
#if __EMSCRIPTEN__
constexpr GLuint64 kFrameWaitNanoseconds = 0;
#else
constexpr GLuint64 kFrameWaitNanoseconds = 1'000'000'000;
#endif

MeshInstance MakeInstance(const glm::mat4& model, Color color) {
    MeshInstance instance;
    // glm stores matrices column by column, so the translation sits in floats 12 to 14. The
    // instance takes the floats in that same order, without transposing.
    std::memcpy(instance.model, glm::value_ptr(model), sizeof(instance.model));
    instance.color[0] = color.r;
    instance.color[1] = color.g;
    instance.color[2] = color.b;
    instance.color[3] = color.a;
    return instance;
}

using CameraView = CameraProjection;

// How many renderers ahead of the one gathered its memory is asked for: the renderer first, then its
// object once the renderer has come, then its transform once the object has.
constexpr std::size_t kAheadRenderer = 12;
constexpr std::size_t kAheadObject = 8;
constexpr std::size_t kAheadTransform = 4;

void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// The world matrix and whether it is fresh lie a few cache lines into a transform: its first few are
// asked for.
void PrefetchTransform(const Transform& transform) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&transform);
    for (std::size_t line = 0; line < 4; ++line)
        Prefetch(bytes + line * 64);
}

}  // namespace

struct GlRenderBackend::Impl {
    const GlSurface* surface = nullptr;
    GlRenderOptions options;
    // Mesh shaders by id: the built-ins, and the registered ones once a material names them. An id
    // that did not build maps to null, so it is reported once and drawn with the lit shader after.
    std::unordered_map<std::string, std::unique_ptr<MeshShader>> meshShaders;
    MeshShader* lit = nullptr;
    const MeshShader* current = nullptr;
    unsigned frame = 0;
    std::unique_ptr<GlProgram> quad;
    std::unique_ptr<FontAtlas> font;
    std::unique_ptr<TextLayoutCache> texts;
    std::unique_ptr<QuadBatch> batch;
    std::unique_ptr<GlScreenPainter> screen;
    std::unique_ptr<InstanceBuffer> instances;
    std::unique_ptr<ParticleBillboards> particles;
    DrawList drawList;
    GLuint atlasTexture = 0;
    GLuint framebuffer = 0;
    GLuint colorBuffer = 0;
    GLuint depthBuffer = 0;
    int width = 0;
    int height = 0;
    bool hasFrame = false;
    // The forms of a mesh: as authored, and with fewer facets for small on screen where it has them.
    // An id that is no mesh maps to an empty entry.
    struct MeshForms {
        std::unique_ptr<GlMesh> full;
        std::unique_ptr<GlMesh> mid;
        std::unique_ptr<GlMesh> far;
        std::unique_ptr<GlMesh> tiny;
        // How far the shape reaches from its up axis, which its facets go round.
        float turnRadius = 0.0f;
    };
    std::unordered_map<std::string, MeshForms> meshes;
    std::unordered_map<std::string, std::shared_ptr<const ParticleLook>> looks;
    struct PlacedLabel {
        const TextLabel3D* label;
        float depth;
        std::uint32_t order;
    };
    std::vector<PlacedLabel> labels;
    // Runs of the labels' quads by texture: plates come from the shape texture, glyphs from the font's.
    struct LabelRun {
        unsigned texture;
        std::size_t first;
    };
    std::vector<LabelRun> labelRuns;
    Overlay overlay;
    std::function<void()> topLayer;
    FrameStats stats;

    // Byte position in the instance buffer where this frame's mesh instances begin. GatherMeshes
    // sets it and DrawMeshes adds each draw's own offset to it.
    std::size_t meshOffset = 0;
    // Fence placed after the previous frame's commands, owned here; null until the first frame has
    // been submitted.
    GLsync inFlight = nullptr;
    GLint quadTransform = -1;
    GLint quadAtlas = -1;

    // Users go before what they use: the painter was given the quad program and text cache, and
    // the meshes were uploaded against the instance buffer. This also runs after a failed Init,
    // when pointers may be null and GL names zero; the glDelete calls on names ignore zero. The
    // remaining members follow in reverse order of declaration, so the text cache goes before its
    // font.
    ~Impl() {
        meshes.clear();
        batch.reset();
        screen.reset();
        particles.reset();
        instances.reset();
        if (inFlight)
            glDeleteSync(inFlight);
        glDeleteTextures(1, &atlasTexture);
        glDeleteRenderbuffers(1, &colorBuffer);
        glDeleteRenderbuffers(1, &depthBuffer);
        glDeleteFramebuffers(1, &framebuffer);
    }

    bool Init() {
        auto litShader = MeshShader::Build(Material::kLitShader, shaders::kLitVertex, shaders::kLitFragment);
        auto unlitShader =
            MeshShader::Build(Material::kUnlitShader, shaders::kMeshVertex, shaders::kUnlitFragment);
        quad = GlProgram::Build("quad", shaders::kQuadVertex, shaders::kQuadFragment);
        if (!litShader || !unlitShader || !quad)
            return false;
        lit = litShader.get();
        meshShaders.emplace(Material::kLitShader, std::move(litShader));
        meshShaders.emplace(Material::kUnlitShader, std::move(unlitShader));
        quadTransform = quad->Uniform("uTransform");
        quadAtlas = quad->Uniform("uAtlas");

        instances = std::make_unique<InstanceBuffer>();
        particles = ParticleBillboards::Create(*instances);
        if (!particles)
            return false;
        batch = std::make_unique<QuadBatch>();
        font = FontAtlas::LoadWithFallback(options.fontPath, options.fallbackFontPath, options.glyphRanges);
        if (font)
            texts = std::make_unique<TextLayoutCache>(*font);

        glGenTextures(1, &atlasTexture);
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
        if (font) {
            UploadCoverage(font->Width(), font->Height(), font->Bitmap().data());
            font->ReleaseBitmap();
        } else {
            // Without a font the white texel still serves rectangles and particles.
            const std::uint8_t white = 255;
            UploadCoverage(1, 1, &white);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        screen = std::make_unique<GlScreenPainter>(*quad, texts.get(), atlasTexture, options.spriteFolder);
        return true;
    }

    // Makes the offscreen buffer match the surface, returning at once when the size has not
    // changed. The GL objects are generated once and only their storage is renewed on a resize, so
    // the framebuffer name stays the same.
    void EnsureFramebuffer(int w, int h) {
        if (framebuffer && w == width && h == height)
            return;
        if (!framebuffer) {
            glGenFramebuffers(1, &framebuffer);
            glGenRenderbuffers(1, &colorBuffer);
            glGenRenderbuffers(1, &depthBuffer);
        }
        width = w;
        height = h;
        hasFrame = false;
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            log::Error("[RENDER] The frame buffer of {}x{} pixels is incomplete; frames may come out empty.",
                       w, h);
    }

    const MeshForms& FindMesh(const std::string& id) {
        if (auto it = meshes.find(id); it != meshes.end())
            return it->second;
        std::shared_ptr<const Mesh> mesh = PrimitiveMeshes::Find(id);
        const bool builtIn = mesh != nullptr;
        if (!mesh && options.assets && options.assets->Has<Mesh>(id))
            mesh = options.assets->Find<Mesh>(id, "MeshRenderer");
        MeshForms forms;
        if (mesh)
            forms.full = GlMesh::Upload(*mesh, instances->Id());
        else
            log::Warning(
                "[RENDER] Mesh \"{}\" is neither a built-in shape nor a registered mesh; renderers naming it "
                "are not drawn.",
                id);
        if (forms.full && builtIn) {
            if (auto mid = PrimitiveMeshes::FindCoarse(id, MeshDetail::Mid))
                forms.mid = GlMesh::Upload(*mid, instances->Id());
            if (auto far = PrimitiveMeshes::FindCoarse(id, MeshDetail::Far))
                forms.far = GlMesh::Upload(*far, instances->Id());
            if (auto tiny = PrimitiveMeshes::FindCoarse(id, MeshDetail::Tiny))
                forms.tiny = GlMesh::Upload(*tiny, instances->Id());
            for (const Vec3& p : mesh->positions)
                forms.turnRadius = std::max(forms.turnRadius, glm::length(Vec2(p.x, p.z)));
        }
        // A miss is remembered too, so it is reported once rather than every frame.
        return meshes.emplace(id, std::move(forms)).first->second;
    }

    // Gives the shader for a material, building a registered one the first time its id is met, so
    // a material's first frame also pays for the compile. Whatever goes wrong, the result is
    // usable, because a null entry resolves to the lit shader.
    MeshShader& FindShader(const Material& material) {
        const std::string& id = material.ShaderId();
        if (auto it = meshShaders.find(id); it != meshShaders.end())
            return it->second ? *it->second : *lit;
        std::unique_ptr<MeshShader> built;
        if (options.assets && options.assets->Has<ShaderSource>(id)) {
            const auto source = options.assets->Find<ShaderSource>(id);
            // A shader that does not build has said why; its materials fall back quietly after that.
            built = MeshShader::Build(id, source->vertex, source->fragment);
        } else {
            log::Error(
                "[RENDER] Material \"{}\" names shader \"{}\", which is neither built in nor registered; it "
                "is drawn with the \"{}\" shader. Register the shader before content names it.",
                material.Name(), id, Material::kLitShader);
        }
        MeshShader* shader = meshShaders.emplace(id, std::move(built)).first->second.get();
        return shader ? *shader : *lit;
    }

    // Binds the shader if it is not the current one and gives it the frame's uniforms the first
    // time it appears. Uniform values belong to the program object and persist, so a shader that
    // comes up again later in the frame needs only the bind. The bind must come first, as
    // glUniform calls act on the program in use.
    void UseShader(MeshShader& shader, const CameraView& view, const RenderSettings& settings) {
        if (current != &shader) {
            shader.program->Use();
            current = &shader;
        }
        if (shader.frame == frame)
            return;
        shader.frame = frame;
        glUniformMatrix4fv(shader.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
        glUniform3fv(shader.cameraPosition, 1, glm::value_ptr(view.position));
        glUniform3fv(shader.lightDirection, 1, glm::value_ptr(kLightDirection));
        glUniform3f(shader.ambient, settings.ambientColor.r, settings.ambientColor.g,
                    settings.ambientColor.b);
        glUniform3f(shader.fogColor, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
        // Disabled fog is sent as density zero rather than through a switch of its own, and a
        // negative density is raised to zero.
        glUniform1f(shader.fogDensity, settings.fogEnabled ? std::max(settings.fogDensity, 0.0f) : 0.0f);
    }

    // Sorts the frame's renderers into draws and stages their instances; nothing is drawn yet.
    void GatherMeshes(SceneManager& scenes, const CameraView& view, float pixelsPerUnit) {
        drawList.Clear();
        const ViewFrustum frustum = ViewFrustum::Of(view.viewProjection);
        const TypedRegistry<MeshRenderer>& renderers = scenes.GetRegistries().Of<MeshRenderer>();
        const std::size_t count = renderers.Size();
        const auto items = renderers.begin();
        for (std::size_t i = 0; i < count; ++i) {
            // Renderers, their objects and their transforms lie all over the heap, and a frame of a
            // large crowd spends most of its gathering waiting for them: each is asked for a few
            // renderers ahead, one link of the chain further each time.
            if (i + kAheadRenderer < count)
                Prefetch(items[i + kAheadRenderer]);
            if (i + kAheadObject < count)
                Prefetch(&items[i + kAheadObject]->GetGameObject());
            if (i + kAheadTransform < count)
                PrefetchTransform(items[i + kAheadTransform]->GetTransform());
            MeshRenderer* renderer = items[i];
            if (!renderer->IsVisible())
                continue;
            const MeshForms& forms = FindMesh(renderer->MeshId());
            if (!forms.full)
                continue;
            const Color color = renderer->DrawColor();
            if (color.a <= 0.0f)
                continue;
            const Material& material = *renderer->SharedMaterial();
            const glm::mat4 model = renderer->GetTransform().LocalToWorldMatrix();
            const float depth = glm::dot(Vec3(model[3]) - view.position, view.forward);
            const float scale = std::max(
                {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
            // What lies wholly off screen (behind the camera, beside the track) is not sent at all.
            if (!frustum.MayShow(Vec3(model[3]), forms.full->Radius() * scale))
                continue;
            const GlMesh* mesh = forms.full.get();
            if (forms.mid && forms.far && forms.tiny && depth > 0.0f) {
                const float across = std::max(glm::length(Vec3(model[0])), glm::length(Vec3(model[2])));
                const float pixels = 2.0f * forms.turnRadius * across * pixelsPerUnit;
                if (pixels < kTinyPixels * depth)
                    mesh = forms.tiny.get();
                else if (pixels < kFarPixels * depth)
                    mesh = forms.far.get();
                else if (pixels < kMidPixels * depth)
                    mesh = forms.mid.get();
            }
            const MeshShader& shader = FindShader(material);
            const bool mirrored = mesh->Closed() && glm::determinant(glm::mat3(model)) < 0.0f;
            const DrawList::Key key{mesh, &shader, shader.properties.empty() ? nullptr : &material, mirrored};
            const MeshInstance instance = MakeInstance(model, color);
            if (color.a < kOpaqueAlpha)
                drawList.AddTranslucent(key, material, instance, depth);
            else
                drawList.AddOpaque(key, material, instance, depth);
        }
        drawList.Build();
        const std::vector<MeshInstance>& all = drawList.Instances();
        meshOffset = instances->Append(all.data(), all.size() * sizeof(MeshInstance));
    }

    // Issues the draws prepared by GatherMeshes, changing GL state only where neighbouring draws
    // differ. It expects the instance buffer to be uploaded already.
    void DrawMeshes(const CameraView& view, const RenderSettings& settings) {
        ++frame;
        current = nullptr;
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        bool blending = false;
        // 0 draws both sides, else the front face's winding on screen.
        GLenum culling = 0;
        for (const DrawList::Draw& draw : drawList.Draws()) {
            // The projection mirrors z, so a closed mesh's outside, clockwise in the world's axes, turns
            // anticlockwise on screen. A see-through one shows its far side through the near one.
            const bool cull = draw.key.mesh->Closed() && !draw.translucent;
            const GLenum front = !cull ? 0 : draw.key.mirrored ? GL_CW : GL_CCW;
            if (front != culling) {
                if (front == 0) {
                    glDisable(GL_CULL_FACE);
                } else {
                    glEnable(GL_CULL_FACE);
                    glCullFace(GL_BACK);
                    glFrontFace(front);
                }
                culling = front;
            }
            // Happens once, at the first translucent draw, and nothing in the loop turns it back,
            // so the list must keep opaque draws ahead of translucent ones. With depth writes off,
            // see-through surfaces are still hidden by opaque ones but do not hide each other.
            if (draw.translucent && !blending) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
                blending = true;
            }
            // Keys hold the shader the gathering found for the material, so the cast only restores
            // what was ours.
            MeshShader& shader = const_cast<MeshShader&>(*draw.key.shader);
            UseShader(shader, view, settings);
            shader.SetMaterial(*draw.material);
            // Offsets are in bytes while draw.first counts instances. If the mesh block starts at
            // byte 0, a draw whose first is 10 begins ten instance sizes in.
            draw.key.mesh->DrawInstanced(static_cast<int>(draw.count),
                                         meshOffset + draw.first * sizeof(MeshInstance));
            ++stats.drawCalls;
            stats.meshInstances += static_cast<int>(draw.count);
        }
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        // With no translucent draw the loop never switched to blending, so it is done here. The
        // particles and labels that follow need the same state either way.
        if (!blending) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
    }

    // Returns the look for an id, or null when the id is empty or unregistered. An empty id is
    // treated as having no look and gives no warning.
    const ParticleLook* FindLook(const std::string& id) {
        if (id.empty())
            return nullptr;
        if (auto it = looks.find(id); it != looks.end())
            return it->second.get();
        std::shared_ptr<const ParticleLook> look;
        if (options.assets && options.assets->Has<ParticleLook>(id))
            look = options.assets->Find<ParticleLook>(id);
        else
            log::Warning(
                "[RENDER] Particle look \"{}\" is not registered; effects naming it play without being "
                "drawn.",
                id);
        // A miss is remembered too, so it is reported once rather than every frame.
        return looks.emplace(id, std::move(look)).first->second.get();
    }

    // Computes each playing effect's sparks afresh from its elapsed time. No spark has state of
    // its own, so the same time gives the same picture and skipped frames do no harm.
    void AddParticles(SceneManager& scenes) {
        particles->Clear();
        for (ParticleEffect* effect : scenes.GetRegistries().Of<ParticleEffect>()) {
            // The interface's effects are the canvas painter's.
            if (!effect->IsActiveAndEnabled() || !effect->IsPlaying() || effect->InInterface())
                continue;
            const ParticleLook* look = FindLook(effect->LookId());
            if (!look)
                continue;
            ++stats.particleEffects;
            // Guards the division below; an effect with no positive duration is treated as lasting
            // one second.
            const float duration = effect->Duration() > 0.0f ? effect->Duration() : 1.0f;
            float t = effect->Elapsed() / duration;
            // Progress from 0 to 1. At 2.5 seconds into a 2 second effect the ratio is 1.25: a
            // looping effect goes on at 0.25, while any other holds at 1.
            t = effect->IsLooping() ? t - std::floor(t) : math::Clamp01(t);
            const Vec3 center = effect->GetTransform().Position();
            const float size = look->size * (1.0f - look->shrink * t);
            const Color color = math::Lerp(look->startColor, look->endColor, t);
            const std::size_t speeds = look->speeds.size();
            for (int i = 0; i < look->count; ++i) {
                // Evenly turned spokes spread the sparks without any random state.
                const float angle = static_cast<float>(i) * look->spokeAngle;
                // Speeds are dealt out in turn, so with three of them spark 4 takes the second. An
                // empty list gives zero, which keeps the sparks at the centre and avoids a modulo
                // by zero.
                const float speed = speeds ? look->speeds[static_cast<std::size_t>(i) % speeds] : 0.0f;
                // Sparks move outward evenly while their height follows a parabola. With rise 2,
                // fall 3 and speed 1, the height is 0.25 at t = 0.5 and -1 at t = 1, below where
                // they started.
                const Vec3 offset(std::cos(angle) * speed * t, (look->rise - look->fall * t) * t * speed,
                                  std::sin(angle) * speed * t);
                particles->Add(center + offset, size, color);
            }
        }
    }

    void AddLabels(SceneManager& scenes, const CameraView& view) {
        if (!texts)
            return;
        labels.clear();
        labelRuns.clear();
        for (TextLabel3D* label : scenes.GetRegistries().Of<TextLabel3D>()) {
            if (!label->IsActiveAndEnabled() || label->Text().empty() || label->GetColor().a <= 0.0f)
                continue;
            const float depth = glm::dot(label->GetTransform().Position() - view.position, view.forward);
            labels.push_back(
                {label, depth == depth ? depth : 0.0f, static_cast<std::uint32_t>(labels.size())});
        }
        // Farthest first, equal depths in registry order: stable without a stable sort's buffer.
        std::sort(labels.begin(), labels.end(), [](const PlacedLabel& a, const PlacedLabel& b) {
            return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
        });
        for (const PlacedLabel& placed : labels) {
            const TextLabel3D& label = *placed.label;
            const Transform& transform = label.GetTransform();
            const TextLayout& layout = texts->Get(label.Text());
            const Vec2 center = (layout.min + layout.max) * 0.5f;
            const Vec3 scale = transform.LossyScale();
            const float fit = label.ScreenFitScale(view.HeightShare(label.Size() * scale.y, placed.depth));
            const Vec3 right =
                (label.FacesCamera() ? view.right : transform.Right()) * (label.Size() * scale.x * fit);
            const Vec3 up = (label.FacesCamera() ? view.up : transform.Up()) * (label.Size() * scale.y * fit);
            const Vec3 origin = transform.Position();
            auto at = [&](float x, float y) { return origin + right * (x - center.x) + up * (y - center.y); };
            auto glyphs = [&](const Vec2& shift, Color color) {
                for (const GlyphQuad& g : layout.glyphs)
                    batch->Add(at(g.min.x + shift.x, g.min.y + shift.y),
                               at(g.max.x + shift.x, g.min.y + shift.y),
                               at(g.max.x + shift.x, g.max.y + shift.y),
                               at(g.min.x + shift.x, g.max.y + shift.y), g.uvMin, g.uvMax, color);
            };
            if (label.HasPlate() && label.PlateColor().a > 0.0f) {
                const Color plate = label.PlateColor();
                const float margin = label.PlateMargin();
                const RoundedRectSlices slices = RoundedRectSlices::Of(
                    layout.min - Vec2(margin), layout.max + Vec2(margin), label.PlateRadius(), false);
                UseLabelTexture(screen->ShapeTexture());
                const Color faded = SetAlpha(plate, plate.a * label.GetColor().a);
                for (int i = 0; i < slices.count; ++i) {
                    const RoundedRectSlice& p = slices.pieces[static_cast<std::size_t>(i)];
                    batch->Add(at(p.min.x, p.min.y), at(p.max.x, p.min.y), at(p.max.x, p.max.y),
                               at(p.min.x, p.max.y), p.uvMin, p.uvMax, faded);
                }
            }
            UseLabelTexture(atlasTexture);
            // The rim first: copies pushed out all round, under the text itself.
            const Color rim = label.OutlineColor();
            if (label.OutlineWidth() > 0.0f && rim.a > 0.0f) {
                constexpr int kCopies = 12;
                const Color faded = SetAlpha(rim, rim.a * label.GetColor().a);
                for (int i = 0; i < kCopies; ++i) {
                    const float a = static_cast<float>(i) * 6.2831853f / kCopies;
                    glyphs(Vec2(std::cos(a), std::sin(a)) * label.OutlineWidth(), faded);
                }
            }
            glyphs(Vec2(0.0f), label.GetColor());
            ++stats.labels;
        }
    }

    void UseLabelTexture(unsigned texture) {
        const std::size_t at = batch->VertexCount();
        if (!labelRuns.empty() && labelRuns.back().texture == texture)
            return;
        if (!labelRuns.empty() && labelRuns.back().first == at)
            labelRuns.back().texture = texture;
        else
            labelRuns.push_back({texture, at});
    }

    void FlushBatch(const glm::mat4& transform) {
        if (batch->IsEmpty()) {
            labelRuns.clear();
            return;
        }
        quad->Use();
        glUniformMatrix4fv(quadTransform, 1, GL_FALSE, glm::value_ptr(transform));
        glUniform1i(quadAtlas, 0);
        glActiveTexture(GL_TEXTURE0);
        batch->Upload();
        for (std::size_t i = 0; i < labelRuns.size(); ++i) {
            const std::size_t end = i + 1 < labelRuns.size() ? labelRuns[i + 1].first : batch->VertexCount();
            if (end == labelRuns[i].first)
                continue;
            glBindTexture(GL_TEXTURE_2D, labelRuns[i].texture);
            batch->Draw(labelRuns[i].first, end - labelRuns[i].first);
            ++stats.drawCalls;
        }
        batch->Clear();
        labelRuns.clear();
    }

    // The first active camera in registry order wins; any further ones are ignored.
    static Camera* FindCamera(SceneManager& scenes) {
        for (Camera* camera : scenes.GetRegistries().Of<Camera>())
            if (camera->IsActiveAndEnabled())
                return camera;
        return nullptr;
    }

    // Draws one complete frame and leaves framebuffer 0 bound. Without an active camera the world
    // is skipped, but the clear to black, the overlay and the top layer still run.
    void Render(SceneManager& scenes, const RenderSettings& settings) {
        stats = FrameStats{};
        // A surface can report zero size, as a minimised window may. One pixel is the least used,
        // which keeps the aspect ratio below from dividing by zero.
        const int w = std::max(surface->PixelWidth(), 1);
        const int h = std::max(surface->PixelHeight(), 1);
        if (options.offscreenFrames)
            EnsureFramebuffer(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, options.offscreenFrames ? framebuffer : 0);
        width = w;
        height = h;
        glViewport(0, 0, w, h);
        glDisable(GL_CULL_FACE);
        // glClear obeys the scissor box and the write masks. Left over from earlier drawing, they
        // would let parts of the previous frame survive the clear.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

        Camera* camera = FindCamera(scenes);
        const Color background = camera ? camera->BackgroundColor() : Color{0.0f, 0.0f, 0.0f, 1.0f};
        glClearColor(background.r, background.g, background.b, 1.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        if (camera) {
            stats.cameraFound = true;
            const CameraView view =
                CameraProjection::Of(*camera, static_cast<float>(w) / static_cast<float>(h));
            // Pixels covered by one world unit at depth 1, from the vertical field of view: the
            // visible height there is twice the tangent of half the angle.
            const float pixelsPerUnit = static_cast<float>(h) / (2.0f * std::tan(view.fieldOfView * 0.5f));
            // Every instance of the frame (meshes, then sparks) goes up in one upload before any draw.
            instances->Clear();
            GatherMeshes(scenes, view, pixelsPerUnit);
            AddParticles(scenes);
            particles->Stage(*instances);
            instances->Upload();
            DrawMeshes(view, settings);
            if (particles->Count() > 0) {
                particles->Draw(view.viewProjection, view.right, view.up);
                ++stats.drawCalls;
            }
            AddLabels(scenes, view);
            FlushBatch(view.viewProjection);
        }

        if (overlay) {
            // Set in full rather than taken from the world pass, which does not run without a
            // camera. Screen-space painting goes by order, not depth.
            glDisable(GL_DEPTH_TEST);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            screen->Begin(Vec2(static_cast<float>(w), static_cast<float>(h)));
            overlay(scenes, *screen);
            stats.drawCalls += screen->End();
        }
        if (topLayer)
            topLayer();
        // Has to wait until the overlay is done, because the screen painter draws its text from
        // the same layout cache as the labels.
        if (texts)
            texts->EndFrame();

        glDepthMask(GL_TRUE);
        if (options.offscreenFrames) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // At most one frame in flight: a surface that never swaps (an offscreen one) would otherwise let
        // frames pile up in the driver, each holding the buffer storage it orphaned.
        if (inFlight) {
            // Waits for the previous frame, not the one just issued, so CPU and GPU can still
            // overlap. The result is not looked at: after a timeout of one second rendering simply
            // goes on.
            glClientWaitSync(inFlight, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
            glDeleteSync(inFlight);
        }
        inFlight = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
        hasFrame = true;
    }
};

GlRenderBackend::GlRenderBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
GlRenderBackend::~GlRenderBackend() = default;

// Keeps the surface by address and takes over the options. When Init fails, the half-built Impl is
// destroyed on return and releases whatever it had created.
std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(const GlSurface& surface, GlRenderOptions options) {
    auto impl = std::make_unique<Impl>();
    impl->surface = &surface;
    impl->options = std::move(options);
    if (!impl->Init()) {
        log::Error("[RENDER] The OpenGL renderer could not start; see the shader lines above.");
        return nullptr;
    }
    // Uses new directly because the constructor is private, out of reach for make_unique.
    return std::unique_ptr<GlRenderBackend>(new GlRenderBackend(std::move(impl)));
}

void GlRenderBackend::Render(SceneManager& scenes, const RenderSettings& settings) {
    _impl->Render(scenes, settings);
}

// Replaces the previous overlay from the next Render on; passing an empty function turns it off.
void GlRenderBackend::SetOverlay(Overlay overlay) {
    _impl->overlay = std::move(overlay);
}

void GlRenderBackend::SetTopLayer(std::function<void()> topLayer) {
    _impl->topLayer = std::move(topLayer);
}

// Copies the frame into main memory, which makes the CPU wait until the GPU has drawn it.
// glReadPixels delivers the bottom row first.
RenderedImage GlRenderBackend::ReadPixels() const {
    RenderedImage image;
    if (!_impl->hasFrame)
        return image;
    image.width = _impl->width;
    image.height = _impl->height;
    // The cast comes first so that the whole product is computed in size_t. A 1920 by 1080 frame
    // takes 8,294,400 bytes.
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    // Without a buffer of its own the frame is still in the surface's back buffer until it is presented.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _impl->options.offscreenFrames ? _impl->framebuffer : 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}

bool GlRenderBackend::SaveScreenshot(const std::string& path) const {
    return ReadPixels().SavePng(path);
}

void GlRenderBackend::Finish() const {
    glFinish();
}

// Refers to the live counters, which the next Render resets; copy them to compare frames.
const GlRenderBackend::FrameStats& GlRenderBackend::LastFrameStats() const {
    return _impl->stats;
}

}  // namespace engine
