#pragma once
// The game's one busy indicator: a full-screen layer with a dimmed, touch-swallowing
// backdrop, a framed spinning wheel and a particle sparkle, shown while a request or a
// platform operation is under way. Main thread only.
//
// Shares: every showHud takes one share and every hiddenHud gives one back; the indicator
// stays up until the last share is back (the count never drops below 0). forceHiddenHud
// drops every share at once and starts a new share generation (the scene manager calls it
// on every scene change). A holder that may give its share back after such a forced hide
// (an HTTP request record, a screen waiting for Java) keeps the generation showHud
// returned and gives the share back with releaseShare(generation): a share of an older
// generation was already dropped and is not given back twice.
//
// The layers below the screens reach it as their BusyIndicator, installed at library load.
//
// Placement: the indicator is added at z order kZOrder (9999) to the parent given, or to
// the running scene, so it covers every popup; a dialog that must stay usable while the
// indicator is up (the reconnect prompt) goes above it, at kZOrder + 1.
//
// Storage: the one instance is a function-local static (Singleton), marked as static
// storage; parents retain and release it but never delete it. Its parts are built once,
// on the first showHud, and reused by every showing.

#include <cstdint>

#include "Net/BusyIndicator.h"
#include "Utils/Singleton.h"
#include "pf/scene/Layer.h"

namespace pf {
class ParticleSystemQuad;
class Sprite;
}  // namespace pf

class SwallowTouchEventLayer;

class ActivityIndicator : public pf::Layer, public Singleton<ActivityIndicator>, public BusyIndicator {
public:
    // Seconds of the fade-in of a showHud with fade.
    static constexpr float kFadeSeconds = 0.35f;
    // Seconds of one full turn (+360 degrees) of the spinner.
    static constexpr float kTurnSeconds = 2.0f;

    ~ActivityIndicator() override;

    // Takes one share. When the indicator is not on stage it is put up now on `parent`
    // (null: the running scene; none running: the share is counted, nothing is shown and
    // the next showHud tries again): the spinner restarts from rotation 0 and turns from
    // the next step, the sparkle restarts, and with `fade` the whole indicator (backdrop
    // included) fades in from opacity 0 to 255 over kFadeSeconds of driven time, else it
    // is opaque at once. While on stage nothing restarts. Returns the share's generation.
    std::uint64_t showHud(bool fade, pf::Node* parent = nullptr) override;
    // Gives one share back (never below 0). When none is left and the indicator was ever
    // built it is taken down now (spinner stopped, removed from its parent with cleanup).
    void hiddenHud() override;
    // hiddenHud() for a share of `generation`; a share of an older generation (taken
    // before the last forceHiddenHud) is ignored.
    void releaseShare(std::uint64_t generation) override;
    // Drops every share, starts a new generation and takes the indicator down now.
    void forceHiddenHud() override;
    // True between the indicator's entry on stage and its exit.
    bool isShowing() const { return onStage_; }

    // The shares currently held.
    int getRequestCount() const { return requestCount_; }
    // The generation of shares taken now: the number of forceHiddenHud calls so far.
    std::uint64_t getShareGeneration() const { return generation_; }
    // The parts (null before the first showHud): backdrop, spinner, frame, sparkle.
    SwallowTouchEventLayer* getBackdrop() const { return backdrop_; }
    pf::Sprite* getSpinner() const { return spinner_; }
    pf::Sprite* getFrame() const { return frame_; }
    pf::ParticleSystemQuad* getSparkle() const { return sparkle_; }

    // Builds the parts: the layer, the backdrop (0,0,0,210) at z 0, the frame
    // "Loading/loadingKuang.png" at the window centre (scale 0.8, z 1), the mirrored
    // spinner "Loading/loadingActi.png" there too (scale 0.8, z 2), and the sparkle
    // "Particle/LoadingParticle.plist" at (88, 35) on the spinner (through a particle
    // batch node of capacity 500). Missing pictures are logged and the parts still built.
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Marks both reference-counted bases as static storage (the Singleton calls it).
    void markStaticStorage();
    // Test seam: takes the indicator down, drops the shares and the parts, so the next
    // showHud builds everything again (the test driver's reset removes all listeners).
    void resetForTests();

private:
    friend class Singleton<ActivityIndicator>;
    ActivityIndicator() = default;

    void addSparkleTo(pf::Sprite* spinner);
    void takeDown();
    void startFadeIn();
    void releaseParts();

    bool initialised_ = false;
    SwallowTouchEventLayer* backdrop_ = nullptr;  // retained
    pf::Sprite* spinner_ = nullptr;               // retained
    pf::Sprite* frame_ = nullptr;                 // retained
    pf::ParticleSystemQuad* sparkle_ = nullptr;   // owned by its batch node (or the spinner)
    int requestCount_ = 0;
    bool onStage_ = false;
    std::uint64_t generation_ = 0;
};
