#pragma once

class CTXTexture;

// The textures of the interface, uploaded once per run by their owner: the icons (premultiplied)
// and the text-button face.
struct ScreenIcons {
    CTXTexture* iconFollowMe = nullptr;
    CTXTexture* iconSound = nullptr;
    CTXTexture* iconSoundOff = nullptr;
    CTXTexture* iconPause = nullptr;
    CTXTexture* iconPlay = nullptr;
    CTXTexture* iconLeaderboard = nullptr;
    CTXTexture* iconAchievement = nullptr;
    CTXTexture* iconNext = nullptr;
    CTXTexture* iconPrev = nullptr;
    CTXTexture* iconGPlus = nullptr;
    CTXTexture* iconSquare = nullptr;
};
