// ZIRLoadLevel: the ways out of a zig-zag run, bound to the panels' buttons. Every way out
// first puts the game clock back to normal speed, so the board never inherits a run's
// speed-ups. A scene name that is not in the build leads back to the board.
//
//   LoadLevel()          after `loadDelay`, loads `levelName`
//   LoadURL()            after `loadDelay`, opens `urlName`
//   RestartLevel()       continue: a rewarded advertisement, then a new run that starts
//                        with this run's score
//   BackToMain()         back to the board
//   BtnBackDoubleCoin()  a rewarded advertisement that pays this run's win once more,
//                        then back to the board
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/sequence/Sequence.h"

class ZIRLoadLevel : public Component {
public:
    static constexpr const char* RestartEvent = "RestartMode3Level";
    static constexpr const char* DoubleCoinEvent = "BackDoubleCoin";

    float loadDelay = 1.0f;
    std::string urlName;
    std::string levelName;
    AudioClip soundLoad;
    std::string soundSourceTag = "GameController";
    Template transition;

    void LoadLevel();
    void LoadURL();
    void RestartLevel();
    void BackToMain();
    void BtnBackDoubleCoin();

    // The advertisements' completions.
    void ExecuteRestartLevel();
    void BackDoubleCoin();

private:
    void PlayLoadSound() const;
    void CreateTransition();
    Sequence LoadAfter(std::string scene, float delay);
    Sequence OpenAfter(std::string url, float delay);
    void LoadNow(const std::string& scene);

    bool _Leaving = false;
};
