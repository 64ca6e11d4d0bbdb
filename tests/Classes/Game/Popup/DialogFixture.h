#pragma once
// Fixture for tests of the small popups built from their packaged layouts: the popup
// fixture with the player model back at its start values, sound on and an empty audio
// record; popups opened through the popup opener and kept alive until the test ends, so
// they can be inspected after they closed.
#include <string>
#include <vector>

#include "Classes/Game/Popup/PopupFixture.h"
#include "Classes/Model/UserTestSupport.h"
#include "Game/Popup/PopupOpener.h"
#include "Model/User.h"
#include "pf/audio/SimpleAudio.h"

// How many times the common button sound started since the audio record was cleared.
inline int buttonSoundCount() {
    int n = 0;
    for (const auto& call : pf::audio::SimpleAudio::recordedCalls())
        if (call.call == "playEffect" && call.path == "Music/Common/ButtonPressed.mp3") ++n;
    return n;
}

class DialogFixture : public PopupFixture {
protected:
    // Steps of the pop-in (0.34 s), after which the buttons stand in place.
    static constexpr int kPopInSteps = 21;

    void SetUp() override {
        PopupFixture::SetUp();
        ResetUserForTest();
        User::getInstance()->setIsPlaySound(true);
        pf::audio::SimpleAudio::clearRecordedCalls();
    }
    void TearDown() override {
        for (PopupUILayer* popup : kept_) popup->release();
        kept_.clear();
        ResetUserForTest();
        PopupFixture::TearDown();
    }

    // The popup `file` builds as a T, opened as every opener does and kept; null when the
    // root is not a T.
    template <class T>
    T* open(const char* file) {
        T* popup = openPopup<T>(file, "test", file);
        if (!popup) return nullptr;
        popup->retain();
        kept_.push_back(popup);
        return popup;
    }
    static int buttonSounds() { return buttonSoundCount(); }
    // True when nothing was played since the record was last cleared.
    static bool silent() { return pf::audio::SimpleAudio::recordedCalls().empty(); }

private:
    std::vector<PopupUILayer*> kept_;
};
