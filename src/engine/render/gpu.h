#pragma once

#include "engine/render/batch.h"

#include <map>

struct SDL_Window;

/// A window with its OpenGL ES 3 context, and all that lives on the graphics card. The newest one is the current one.
class Gpu {
public:
    /// Both throw std::runtime_error, with a text for the player, when the machine cannot draw.
    static std::unique_ptr<Gpu> OpenOnDesktop(const std::string& title, glm::ivec2 (*chooseSize)());
    static std::unique_ptr<Gpu> OpenHidden();
    ~Gpu();

    /// Null when none is open.
    static Gpu* Current() { return current; }
    SDL_Window* SdlWindow() const { return window; }

    /// How many textures one draw call may use. It starts as 1 under a driver that draws in software: there a call is
    /// cheap, and every pixel pays for every slot.
    int TextureSlots() const { return textureSlots; }
    void SetTextureSlots(int slots);

    /// Draws the part `view` of the world into the part `viewport` of a surface, which is black around it.
    void Draw(const Batch& batch, const Rect& view, Color background, glm::ivec2 surfaceSize, const Rect& viewport);
    /// A picture of the screen, or with `isOfScreen` false of something that the screen need not show, such as a
    /// photograph that an effect takes of part of the scene.
    Picture DrawToPicture(const Batch& batch, const Rect& view, Color background, glm::ivec2 size,
                          bool isOfScreen = true);
    /// Called when a scene has loaded, before its first frame. That frame keeps on the card only what it draws and what
    /// the last visit to a scene of that name began to show after its own first frame, which it loads again where it
    /// was dropped: the pages of the scene left behind go, and those that this one shows later come back while the
    /// screen is still covered, before anything draws them.
    void BeginScene(const std::string& name);

private:
    struct Uploaded {
        unsigned name = 0;
        int revision = -1;
        std::size_t bytes = 0;
        std::int64_t lastDrawn = 0;
        /// The last frame of the screen that drew it.
        std::int64_t lastShown = 0;
        /// The first frame of the screen in this scene that drew it.
        std::int64_t firstShown = 0;
    };

    Gpu() = default;

    void CreateContext(const std::string& title, glm::ivec2 size, unsigned windowFlags);
    void CreateBuffers();
    /// Starts a frame: marks what the batch draws as in use, then puts on the card whatever of it is not there.
    void LoadTexturesOf(const Batch& batch);
    /// On the first frame that the screen shows of a scene, before its pages load.
    void KeepOnlyTheScene();
    /// Draws a batch whose textures are loaded.
    void Paint(const Batch& batch, const Rect& view, Color background, glm::ivec2 surfaceSize, const Rect& viewport);
    void Bind(const Texture& texture);
    /// Binds the texture, and puts it on the card if it is not there.
    Uploaded& Load(const Texture& texture);
    void ApplyStencil(const DrawCall& call);
    /// Marks what the frame draws as in use, before any of it is loaded.
    void KeepTexturesOf(const Batch& batch);
    void MarkDrawn(Uploaded& uploaded) const;
    /// Drops the textures that were freed, and the longest undrawn beyond the budget with so many more bytes.
    void MakeRoom(std::size_t incoming);
    void DropIf(const std::function<bool(const Uploaded&)>& isDropped);

    static inline Gpu* current = nullptr;

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool isSoftware = false;
    int textureSlots = 0;
    int viewUniform = -1;
    int alphaCutoffUniform = -1;
    std::map<std::weak_ptr<const Texture>, Uploaded, std::owner_less<>> textures;
    std::int64_t framesDrawn = 0;
    /// Whether what is drawn now shows on the screen.
    bool isDrawingScreen = true;
    std::string sceneName;
    /// `framesDrawn` when the scene began.
    std::int64_t sceneStart = 0;
    /// Until the screen has shown a frame of the scene.
    bool isSceneStarting = false;
    std::int64_t sceneFirstFrame = 0;
    /// By scene, what the screen began to show after the first frame of its last visit that showed any: the panels,
    /// effects and pieces that come and go. What a first frame drew and the next one does not, such as the ground of
    /// another level, stays away.
    std::map<std::string, std::vector<std::weak_ptr<const Texture>>, std::less<>> shownByScene;
};
