#pragma once
// What the machine HUD asks of the reel layer: start and stop a spin, whether the stop
// symbols are in, the spins left of an auto-spin series and the pay-line preview. The reel
// layer implements it; the game scene hands it to the HUD (GameUILayer::setReelLayer), so
// the HUD never depends on the reel layer's own header. Main thread only.

class ReelLayerControl {
public:
    virtual ~ReelLayerControl() = default;

    // Starts the reels and sends the spin; `n` is the number of spins of the series
    // including this one (1 for a single spin), `quick` the shorter spin-up.
    virtual void startGame(bool quick, int n) = 0;
    // Stops the reels: `normal` true for the automatic stop, false for the player's
    // quicker one.
    virtual void stopGame(bool normal) = 0;
    // True once the stop symbols of the running spin have arrived.
    virtual bool isGetResultFromServer() const = 0;
    // Spins still to run after the current one in an auto-spin series.
    virtual int getAutoScrollTimes() = 0;
    // Shows the pay lines 1 .. lines together.
    virtual void showAllPayLines(int lines) = 0;
};
