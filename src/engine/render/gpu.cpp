#include "engine/render/gpu.h"

#include "engine/render/shaders.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <malloc.h>

namespace {

/// Beyond this, the textures that were drawn longest ago are dropped; they load again when needed.
constexpr std::size_t TEXTURE_BUDGET_BYTES = 96 << 20;
/// The padding between the sprites of an atlas reaches no deeper.
constexpr int DEEPEST_MIP_LEVEL = 2;
constexpr float MASK_ALPHA_CUTOFF = 0.5f;
/// Decoded pictures, their mip levels and a software driver's textures are megabytes each, and come and go with the
/// scenes. From this size on they take pages of their own, which go back to the system when freed; in the heap, the
/// holes they leave behind stay resident.
constexpr int OWN_PAGES_FROM_BYTES = 1 << 18;
/// The allocator's heaps, for all threads together. The game has some fifty: a software driver's one for each core, the
/// local server's pool and the services'. Each would take a heap of its own, whose free room stays resident, though
/// all but the main thread allocate little.
constexpr int MOST_HEAPS = 4;

#ifdef __GLIBC__
// Set before main, as the allocator reads it once, when a thread first needs a heap of its own.
const int heapsAreShared = mallopt(M_ARENA_MAX, MOST_HEAPS);
#endif

[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{} ({})", what, SDL_GetError()));
}

void AttachShader(GLuint program, GLenum kind, const char* body, int slots) {
    const std::string text = fmt::format("#version 300 es\n#define SLOTS {}\n{}", slots, body);
    const char* source = text.c_str();
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint isCompiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (!isCompiled) {
        std::array<char, 1024> log{};
        glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
        throw std::runtime_error(fmt::format("The graphics driver refused a shader: {}", log.data()));
    }
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

void DescribeAttribute(GLuint location, int count, GLenum type, bool isNormalised, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, isNormalised, sizeof(BatchVertex), reinterpret_cast<void*>(offset));
}

void Premultiply(Picture& picture) {
    std::uint8_t* const end = picture.bytes.data() + picture.bytes.size();
    for (std::uint8_t* pixel = picture.bytes.data(); pixel != end; pixel += Picture::CHANNELS) {
        if (const unsigned alpha = pixel[3]; alpha != 255) {
            pixel[0] = (pixel[0] * alpha + 127) / 255;
            pixel[1] = (pixel[1] * alpha + 127) / 255;
            pixel[2] = (pixel[2] * alpha + 127) / 255;
        }
    }
}

/// Turns the picture into its next mip level, in its own memory: each texel of the half lands where every texel still
/// to be read lies beyond it. A software driver takes far longer to make it.
void Halve(Picture& picture) {
    constexpr int NEXT = Picture::CHANNELS;
    const int stride = picture.width * Picture::CHANNELS;
    const int halfWidth = picture.width / 2;
    const int halfHeight = picture.height / 2;
    std::uint8_t* target = picture.bytes.data();
    for (int row = 0; row < halfHeight; ++row) {
        const std::uint8_t* source = picture.bytes.data() + 2 * row * stride;
        for (int column = 0; column < halfWidth; ++column, source += NEXT) {
            for (int channel = 0; channel < Picture::CHANNELS; ++channel, ++source) {
                *target++ = (source[0] + source[NEXT] + source[stride] + source[stride + NEXT] + 2) / 4;
            }
        }
    }
    picture.width = halfWidth;
    picture.height = halfHeight;
    picture.bytes.resize(static_cast<std::size_t>(halfWidth) * halfHeight * Picture::CHANNELS);
}

/// The bytes that a picture and its mip levels take on the card.
std::size_t BytesOnCard(const Picture& picture) {
    return picture.bytes.size() * 4 / 3;
}

void SetSampling(GLint minFilter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
}

/// Fills the bound texture with a distance field, and returns the bytes that it takes.
std::size_t UploadField(const Texture& texture) {
    SetSampling(GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Texture::FIELD_SIDE, Texture::FIELD_SIDE, 0, GL_RED, GL_UNSIGNED_BYTE,
                 texture.field.data());
    return texture.field.size();
}

/// Fills the bound texture with a picture and its mip levels, and returns the bytes that it takes.
std::size_t UploadPicture(Picture picture, GLint mipFilter) {
    SetSampling(mipFilter);
    Premultiply(picture);
    const std::size_t bytes = BytesOnCard(picture);
    const int levels = std::min(picture.width, picture.height) >> DEEPEST_MIP_LEVEL ? DEEPEST_MIP_LEVEL + 1 : 1;
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, picture.width, picture.height);
    for (int level = 0; level < levels; ++level) {
        if (level > 0) {
            Halve(picture);
        }
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        picture.bytes.data());
    }
    return bytes;
}

void ClearTo(Color color) {
    glClearColor(color.r, color.g, color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

/// A surface to draw on in place of the window, for as long as it lives.
class OffscreenTarget {
public:
    explicit OffscreenTarget(glm::ivec2 size) {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(buffers.size(), buffers.data());
        Attach(buffers[0], GL_RGBA8, GL_COLOR_ATTACHMENT0, size);
        // Masks need the stencil, and nothing is drawn with depth.
        Attach(buffers[1], GL_STENCIL_INDEX8, GL_STENCIL_ATTACHMENT, size);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    ~OffscreenTarget() {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(buffers.size(), buffers.data());
    }

private:
    static void Attach(GLuint buffer, GLenum format, GLenum attachment, glm::ivec2 size) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    }

    GLuint framebuffer = 0;
    std::array<GLuint, 2> buffers{};
};

bool IsSoftwareRenderer(std::string_view name) {
    return name.starts_with("llvmpipe") || name.starts_with("softpipe");
}

/// SDL falls back on these when it finds no display.
bool IsBlindDriver(std::string_view name) {
    return name == "offscreen" || name == "dummy";
}

} // namespace

std::unique_ptr<Gpu> Gpu::OpenOnDesktop(const std::string& title, glm::ivec2 (*chooseSize)()) {
    const bool isDriverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || (!isDriverChosen && IsBlindDriver(SDL_GetCurrentVideoDriver()))) {
        throw std::runtime_error("There is no display to open a window on. Start the game from a desktop session.");
    }
    std::unique_ptr<Gpu> gpu(new Gpu);
    gpu->CreateContext(title, chooseSize(), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    return gpu;
}

std::unique_ptr<Gpu> Gpu::OpenHidden() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail("Cannot draw without a display");
    }
    std::unique_ptr<Gpu> gpu(new Gpu);
    gpu->CreateContext("", {1, 1}, SDL_WINDOW_HIDDEN);
    return gpu;
}

Gpu::~Gpu() {
    if (current == this) {
        current = nullptr;
    }
    if (context) {
        SDL_GL_DeleteContext(context);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Gpu::CreateContext(const std::string& title, glm::ivec2 size, unsigned windowFlags) {
#ifdef __GLIBC__
    // Fixed, rather than raised by the allocator whenever such a buffer is freed.
    mallopt(M_MMAP_THRESHOLD, OWN_PAGES_FROM_BYTES);
#endif
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(bits, 8);
    }
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                              windowFlags | SDL_WINDOW_OPENGL);
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        Fail("The game needs a graphics driver with OpenGL ES 3");
    }
    isSoftware = IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    SetTextureSlots(isSoftware ? 1 : DrawCall::MAX_TEXTURES);
    CreateBuffers();
    current = this;
}

void Gpu::SetTextureSlots(int slots) {
    textureSlots = slots;
    const GLuint program = glCreateProgram();
    AttachShader(program, GL_VERTEX_SHADER, Shaders::VERTEX, slots);
    AttachShader(program, GL_FRAGMENT_SHADER, Shaders::FRAGMENT, slots);
    glLinkProgram(program);
    glUseProgram(program);
    // The driver keeps it for as long as it is in use.
    glDeleteProgram(program);
    if (glGetError() != GL_NO_ERROR) {
        throw std::runtime_error("The graphics driver refused the game's shaders");
    }
    viewUniform = glGetUniformLocation(program, "view");
    alphaCutoffUniform = glGetUniformLocation(program, "alphaCutoff");
    std::array<GLint, DrawCall::MAX_TEXTURES> units{};
    std::iota(units.begin(), units.end(), 0);
    glUniform1iv(glGetUniformLocation(program, "textures"), slots, units.data());
}

// There is one pair of buffers, so they stay bound, and go with the context.
void Gpu::CreateBuffers() {
    std::array<GLuint, 2> buffers{};
    glGenBuffers(buffers.size(), buffers.data());
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    DescribeAttribute(0, 2, GL_FLOAT, false, offsetof(BatchVertex, position));
    DescribeAttribute(1, 2, GL_FLOAT, false, offsetof(BatchVertex, uv));
    DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, true, offsetof(BatchVertex, color));
    DescribeAttribute(3, 4, GL_UNSIGNED_BYTE, false, offsetof(BatchVertex, textureSlot));
    DescribeAttribute(4, 1, GL_FLOAT, false, offsetof(BatchVertex, shine));

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Gpu::Draw(const Batch& batch, const Rect& view, Color background, glm::ivec2 surfaceSize, const Rect& viewport) {
    Paint(batch, view, background, surfaceSize, viewport);
}

void Gpu::LoadTexturesOf(const Batch& batch) {
    ++framesDrawn;
    KeepTexturesOf(batch);
    if (isDrawingScreen && std::exchange(isSceneStarting, false)) {
        sceneFirstFrame = framesDrawn;
        KeepOnlyTheScene();
    }
    for (const DrawCall& call : batch.Calls()) {
        for (int slot = 0; slot < call.textureCount; ++slot) {
            Bind(*call.textures[slot]);
        }
    }
}

void Gpu::Paint(const Batch& batch, const Rect& view, Color background, glm::ivec2 surfaceSize, const Rect& viewport) {
    const glm::ivec2 corner = viewport.min;
    const glm::ivec2 size = viewport.Size();
    if (size != surfaceSize) {
        ClearTo(Color::Black());
    }
    glViewport(corner.x, corner.y, size.x, size.y);
    glScissor(corner.x, corner.y, size.x, size.y);
    glEnable(GL_SCISSOR_TEST);
    ClearTo(background);
    glDisable(GL_SCISSOR_TEST);
    // A software driver lets go of the textures that the last frame drew only when it begins the next one, which the
    // clears do: so the pages dropped now leave before new ones come.
    LoadTexturesOf(batch);

    glUniform4f(viewUniform, view.Center().x, view.Center().y, 2 / view.Width(), 2 / view.Height());
    glBufferData(GL_ARRAY_BUFFER, batch.Vertices().size_bytes(), batch.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, batch.Indices().size_bytes(), batch.Indices().data(), GL_STREAM_DRAW);
    for (const DrawCall& call : batch.Calls()) {
        for (int slot = 0; slot < call.textureCount; ++slot) {
            glActiveTexture(GL_TEXTURE0 + slot);
            Bind(*call.textures[slot]);
        }
        ApplyStencil(call);
        glDrawElements(GL_TRIANGLES, call.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(call.firstIndex * sizeof(std::uint32_t)));
    }
    ApplyStencil({});
    MakeRoom(0);
}

Picture Gpu::DrawToPicture(const Batch& batch, const Rect& view, Color background, glm::ivec2 size, bool isOfScreen) {
    isDrawingScreen = isOfScreen;
    const OffscreenTarget target(size);
    // The card gives the bottom row first, so the view is turned upside down.
    const Rect upsideDown{{view.min.x, view.max.y}, {view.max.x, view.min.y}};
    Paint(batch, upsideDown, background, size, {{0, 0}, size});
    if (!std::exchange(isDrawingScreen, true)) {
        // What only a photograph needed goes at once.
        DropIf([this](const Uploaded& uploaded) {
            return uploaded.lastDrawn == framesDrawn && uploaded.lastShown <= sceneStart;
        });
    }
    Picture picture(size.x, size.y);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.bytes.data());
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        throw std::runtime_error(fmt::format("Drawing a picture failed with OpenGL error {:#x}", error));
    }
    return picture;
}

void Gpu::Bind(const Texture& texture) {
    MarkDrawn(Load(texture));
}

void Gpu::MarkDrawn(Uploaded& uploaded) const {
    uploaded.lastDrawn = framesDrawn;
    if (!isDrawingScreen) {
        return;
    }
    if (uploaded.lastShown <= sceneStart) {
        uploaded.firstShown = framesDrawn;
    }
    uploaded.lastShown = framesDrawn;
}

Gpu::Uploaded& Gpu::Load(const Texture& texture) {
    Uploaded& uploaded = textures[texture.weak_from_this()];
    if (!uploaded.name) {
        glGenTextures(1, &uploaded.name);
    }
    glBindTexture(GL_TEXTURE_2D, uploaded.name);
    uploaded.lastDrawn = framesDrawn;
    if (uploaded.revision == texture.revision) {
        return uploaded;
    }
    if (!texture.load) {
        uploaded.bytes = UploadField(texture);
    } else {
        Picture picture = texture.load();
        // Room is made before the card takes the pixels, so that a scene's first frame does not hold the last
        // scene's pages and its own at once.
        uploaded.bytes = 0;
        MakeRoom(BytesOnCard(picture));
        glBindTexture(GL_TEXTURE_2D, uploaded.name);
        uploaded.bytes =
            UploadPicture(std::move(picture), isSoftware ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    }
    uploaded.revision = texture.revision;
    return uploaded;
}

void Gpu::ApplyStencil(const DrawCall& call) {
    const bool writes = call.stencilMode == StencilMode::Write;
    glColorMask(!writes, !writes, !writes, !writes);
    glUniform1f(alphaCutoffUniform, writes ? MASK_ALPHA_CUTOFF : 0);
    if (call.stencilMode == StencilMode::Off) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    if (call.clearsStencil) {
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    const GLenum test = call.stencilMode == StencilMode::Inside ? GL_EQUAL : GL_NOTEQUAL;
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(writes ? GL_ALWAYS : test, call.stencilValue, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, writes ? GL_REPLACE : GL_KEEP);
}

void Gpu::KeepTexturesOf(const Batch& batch) {
    for (const DrawCall& call : batch.Calls()) {
        for (int slot = 0; slot < call.textureCount; ++slot) {
            if (const auto found = textures.find(call.textures[slot]->weak_from_this()); found != textures.end()) {
                MarkDrawn(found->second);
            }
        }
    }
}

void Gpu::BeginScene(const std::string& name) {
    // A visit that the screen never showed leaves the record of the last one as it was.
    if (!isSceneStarting) {
        std::vector<std::weak_ptr<const Texture>>& shown = shownByScene[sceneName];
        shown.clear();
        for (const auto& [texture, uploaded] : textures) {
            if (uploaded.lastShown > sceneStart && uploaded.firstShown > sceneFirstFrame) {
                shown.push_back(texture);
            }
        }
    }
    sceneName = name;
    sceneStart = framesDrawn;
    isSceneStarting = true;
}

void Gpu::KeepOnlyTheScene() {
    std::vector<std::shared_ptr<const Texture>> shownBefore;
    if (const auto found = shownByScene.find(sceneName); found != shownByScene.end()) {
        for (const std::weak_ptr<const Texture>& texture : found->second) {
            if (std::shared_ptr<const Texture> kept = texture.lock()) {
                shownBefore.push_back(std::move(kept));
            }
        }
    }
    for (const std::shared_ptr<const Texture>& texture : shownBefore) {
        if (const auto found = textures.find(texture); found != textures.end()) {
            found->second.lastDrawn = framesDrawn;
        }
    }
    // What the frame draws was marked so before.
    DropIf([this](const Uploaded& uploaded) { return uploaded.lastDrawn != framesDrawn; });
#ifdef __GLIBC__
    // The scene left behind has freed much of the heap, and what lies free between the parts in use stays resident
    // until it is handed back.
    malloc_trim(0);
#endif
    for (const std::shared_ptr<const Texture>& texture : shownBefore) {
        Load(*texture);
    }
}

void Gpu::DropIf(const std::function<bool(const Uploaded&)>& isDropped) {
    std::erase_if(textures, [&](const auto& entry) {
        if (!isDropped(entry.second)) {
            return false;
        }
        glDeleteTextures(1, &entry.second.name);
        return true;
    });
}

void Gpu::MakeRoom(std::size_t incoming) {
    const auto drop = [this](auto entry) {
        glDeleteTextures(1, &entry->second.name);
        return textures.erase(entry);
    };
    std::size_t bytes = incoming;
    for (auto entry = textures.begin(); entry != textures.end();) {
        if (entry->first.expired()) {
            entry = drop(entry);
        } else {
            bytes += entry++->second.bytes;
        }
    }
    while (bytes > TEXTURE_BUDGET_BYTES) {
        const auto oldest =
            std::ranges::min_element(textures, {}, [](const auto& entry) { return entry.second.lastDrawn; });
        if (oldest == textures.end() || oldest->second.lastDrawn == framesDrawn) {
            break;
        }
        bytes -= oldest->second.bytes;
        drop(oldest);
    }
}
