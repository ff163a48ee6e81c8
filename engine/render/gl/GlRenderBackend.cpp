#include "engine/render/gl/GlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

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
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlScreenPainter.h"
#include "engine/render/gl/GlSurface.h"
#include "engine/render/gl/MeshShader.h"
#include "engine/render/gl/PrimitiveMeshes.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Sun from above, a little behind the camera's usual place, so the faces the rig sees are lit.
const Vec3 kLightDirection = glm::normalize(Vec3(0.3f, -1.0f, 0.45f));
constexpr float kOpaqueAlpha = 0.999f;

MeshInstance MakeInstance(const glm::mat4& model, Color color) {
    MeshInstance instance;
    std::memcpy(instance.model, glm::value_ptr(model), sizeof(instance.model));
    instance.color[0] = color.r;
    instance.color[1] = color.g;
    instance.color[2] = color.b;
    instance.color[3] = color.a;
    return instance;
}

using CameraView = CameraProjection;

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
    std::unique_ptr<QuadBatch> batch;
    std::unique_ptr<GlScreenPainter> screen;
    GLuint atlasTexture = 0;
    GLuint instanceBuffer = 0;
    GLuint framebuffer = 0;
    GLuint colorBuffer = 0;
    GLuint depthBuffer = 0;
    int width = 0;
    int height = 0;
    bool hasFrame = false;
    std::unordered_map<std::string, std::unique_ptr<GlMesh>> meshes;
    std::unordered_map<std::string, std::shared_ptr<const ParticleLook>> looks;
    Overlay overlay;
    std::function<void()> topLayer;
    FrameStats stats;

    GLint quadTransform = -1;
    GLint quadAtlas = -1;

    ~Impl() {
        meshes.clear();
        batch.reset();
        screen.reset();
        glDeleteTextures(1, &atlasTexture);
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteRenderbuffers(1, &colorBuffer);
        glDeleteRenderbuffers(1, &depthBuffer);
        glDeleteFramebuffers(1, &framebuffer);
    }

    bool Init() {
        auto litShader = MeshShader::Build(Material::kLitShader, shaders::kMeshVertex, shaders::kLitFragment);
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

        glGenBuffers(1, &instanceBuffer);
        batch = std::make_unique<QuadBatch>();
        font = FontAtlas::Load(options.fontPath, options.glyphRanges);

        glGenTextures(1, &atlasTexture);
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (font) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->Width(), font->Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                         font->Bitmap().data());
        } else {
            // Without a font the white texel still serves rectangles and particles.
            const std::uint8_t white = 255;
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Coverage reads as white with that alpha, so the quad shader draws pictures and glyphs alike.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        glBindTexture(GL_TEXTURE_2D, 0);
        screen = std::make_unique<GlScreenPainter>(*quad, font.get(), atlasTexture, options.spriteFolder);
        return true;
    }

    Vec2 WhiteUv() const { return font ? font->WhiteUv() : Vec2(0.5f); }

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

    const GlMesh* FindMesh(const std::string& id) {
        if (auto it = meshes.find(id); it != meshes.end())
            return it->second.get();
        std::shared_ptr<const Mesh> mesh = PrimitiveMeshes::Find(id);
        if (!mesh && options.assets && options.assets->Has<Mesh>(id))
            mesh = options.assets->Find<Mesh>(id, "MeshRenderer");
        std::unique_ptr<GlMesh> uploaded;
        if (mesh)
            uploaded = GlMesh::Upload(*mesh, instanceBuffer);
        else
            log::Warning(
                "[RENDER] Mesh \"{}\" is neither a built-in shape nor a registered mesh; renderers naming it "
                "are not drawn.",
                id);
        // A miss is remembered too, so it is reported once rather than every frame.
        return meshes.emplace(id, std::move(uploaded)).first->second.get();
    }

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
        glUniform1f(shader.fogDensity, settings.fogEnabled ? std::max(settings.fogDensity, 0.0f) : 0.0f);
    }

    void DrawWithMaterial(const GlMesh& mesh, const Material& material,
                          const std::vector<MeshInstance>& instances, const CameraView& view,
                          const RenderSettings& settings) {
        MeshShader& shader = FindShader(material);
        UseShader(shader, view, settings);
        shader.SetMaterial(material);
        DrawInstances(mesh, instances);
    }

    void DrawInstances(const GlMesh& mesh, const std::vector<MeshInstance>& instances) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                     instances.data(), GL_STREAM_DRAW);
        mesh.DrawInstanced(static_cast<int>(instances.size()));
        ++stats.drawCalls;
        stats.meshInstances += static_cast<int>(instances.size());
    }

    void DrawMeshes(SceneManager& scenes, const CameraView& view, const RenderSettings& settings) {
        struct Group {
            const GlMesh* mesh;
            const Material* material;
            std::vector<MeshInstance> instances;
        };
        struct Translucent {
            const GlMesh* mesh;
            const Material* material;
            MeshInstance instance;
            float depth;
        };
        std::vector<Group> groups;
        std::unordered_map<const GlMesh*, std::unordered_map<const Material*, std::size_t>> groupIndex;
        std::vector<Translucent> translucent;

        for (MeshRenderer* renderer : scenes.GetRegistries().Of<MeshRenderer>()) {
            if (!renderer->IsVisible())
                continue;
            const GlMesh* mesh = FindMesh(renderer->MeshId());
            if (!mesh)
                continue;
            const Material* material = renderer->SharedMaterial().get();
            const Color color = renderer->DrawColor();
            if (color.a <= 0.0f)
                continue;
            const Transform& transform = renderer->GetTransform();
            const MeshInstance instance = MakeInstance(transform.LocalToWorldMatrix(), color);
            if (color.a < kOpaqueAlpha) {
                const float depth = glm::dot(transform.Position() - view.position, view.forward);
                translucent.push_back({mesh, material, instance, depth});
                continue;
            }
            auto& byMaterial = groupIndex[mesh];
            auto [it, added] = byMaterial.emplace(material, groups.size());
            if (added)
                groups.push_back({mesh, material, {}});
            groups[it->second].instances.push_back(instance);
        }

        ++frame;
        current = nullptr;
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        for (const Group& group : groups)
            DrawWithMaterial(*group.mesh, *group.material, group.instances, view, settings);

        std::stable_sort(translucent.begin(), translucent.end(),
                         [](const Translucent& a, const Translucent& b) { return a.depth > b.depth; });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        std::vector<MeshInstance> one(1);
        for (const Translucent& t : translucent) {
            one[0] = t.instance;
            DrawWithMaterial(*t.mesh, *t.material, one, view, settings);
        }
    }

    void AddBillboard(const CameraView& view, const Vec3& center, float size, Color color) {
        const Vec3 r = view.right * (size * 0.5f);
        const Vec3 u = view.up * (size * 0.5f);
        const Vec2 uv = WhiteUv();
        batch->Add(center - r - u, center + r - u, center + r + u, center - r + u, uv, uv, color);
    }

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

    void AddParticles(SceneManager& scenes, const CameraView& view) {
        for (ParticleEffect* effect : scenes.GetRegistries().Of<ParticleEffect>()) {
            // The interface's effects are the canvas painter's.
            if (!effect->IsActiveAndEnabled() || !effect->IsPlaying() || effect->InInterface())
                continue;
            const ParticleLook* look = FindLook(effect->LookId());
            if (!look)
                continue;
            ++stats.particleEffects;
            const float duration = effect->Duration() > 0.0f ? effect->Duration() : 1.0f;
            float t = effect->Elapsed() / duration;
            t = effect->IsLooping() ? t - std::floor(t) : math::Clamp01(t);
            const Vec3 center = effect->GetTransform().Position();
            const float size = look->size * (1.0f - look->shrink * t);
            const Color color = math::Lerp(look->startColor, look->endColor, t);
            const std::size_t speeds = look->speeds.size();
            for (int i = 0; i < look->count; ++i) {
                // Evenly turned spokes spread the sparks without any random state.
                const float angle = static_cast<float>(i) * look->spokeAngle;
                const float speed = speeds ? look->speeds[static_cast<std::size_t>(i) % speeds] : 0.0f;
                const Vec3 offset(std::cos(angle) * speed * t, (look->rise - look->fall * t) * t * speed,
                                  std::sin(angle) * speed * t);
                AddBillboard(view, center + offset, size, color);
            }
        }
    }

    void AddLabels(SceneManager& scenes, const CameraView& view) {
        if (!font)
            return;
        struct Placed {
            const TextLabel3D* label;
            float depth;
        };
        std::vector<Placed> labels;
        for (TextLabel3D* label : scenes.GetRegistries().Of<TextLabel3D>()) {
            if (!label->IsActiveAndEnabled() || label->Text().empty() || label->GetColor().a <= 0.0f)
                continue;
            labels.push_back(
                {label, glm::dot(label->GetTransform().Position() - view.position, view.forward)});
        }
        std::stable_sort(labels.begin(), labels.end(),
                         [](const Placed& a, const Placed& b) { return a.depth > b.depth; });
        for (const Placed& placed : labels) {
            const TextLabel3D& label = *placed.label;
            const Transform& transform = label.GetTransform();
            const TextLayout layout = font->Layout(label.Text());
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

    void FlushBatch(const glm::mat4& transform) {
        if (batch->IsEmpty())
            return;
        quad->Use();
        glUniformMatrix4fv(quadTransform, 1, GL_FALSE, glm::value_ptr(transform));
        glUniform1i(quadAtlas, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
        batch->Flush();
        ++stats.drawCalls;
    }

    static Camera* FindCamera(SceneManager& scenes) {
        for (Camera* camera : scenes.GetRegistries().Of<Camera>())
            if (camera->IsActiveAndEnabled())
                return camera;
        return nullptr;
    }

    void Render(SceneManager& scenes, const RenderSettings& settings) {
        stats = FrameStats{};
        const int w = std::max(surface->PixelWidth(), 1);
        const int h = std::max(surface->PixelHeight(), 1);
        EnsureFramebuffer(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, w, h);
        glDisable(GL_CULL_FACE);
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
            DrawMeshes(scenes, view, settings);
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            AddParticles(scenes, view);
            AddLabels(scenes, view);
            FlushBatch(view.viewProjection);
        }

        if (overlay) {
            glDisable(GL_DEPTH_TEST);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            screen->Begin(Vec2(static_cast<float>(w), static_cast<float>(h)));
            overlay(scenes, *screen);
            stats.drawCalls += screen->End();
        }
        if (topLayer)
            topLayer();

        glDepthMask(GL_TRUE);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        hasFrame = true;
    }
};

GlRenderBackend::GlRenderBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
GlRenderBackend::~GlRenderBackend() = default;

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(const GlSurface& surface, GlRenderOptions options) {
    auto impl = std::make_unique<Impl>();
    impl->surface = &surface;
    impl->options = std::move(options);
    if (!impl->Init()) {
        log::Error("[RENDER] The OpenGL renderer could not start; see the shader lines above.");
        return nullptr;
    }
    return std::unique_ptr<GlRenderBackend>(new GlRenderBackend(std::move(impl)));
}

void GlRenderBackend::Render(SceneManager& scenes, const RenderSettings& settings) {
    _impl->Render(scenes, settings);
}

void GlRenderBackend::SetOverlay(Overlay overlay) {
    _impl->overlay = std::move(overlay);
}

void GlRenderBackend::SetTopLayer(std::function<void()> topLayer) {
    _impl->topLayer = std::move(topLayer);
}

RenderedImage GlRenderBackend::ReadPixels() const {
    RenderedImage image;
    if (!_impl->hasFrame)
        return image;
    image.width = _impl->width;
    image.height = _impl->height;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _impl->framebuffer);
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

const GlRenderBackend::FrameStats& GlRenderBackend::LastFrameStats() const {
    return _impl->stats;
}

}  // namespace engine
