#pragma once

#include <memory>
#include <string>

#include "board/BoardCursor.h"
#include "board/CellsGrid.h"
#include "board/GameField.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Application.h"
#include "game/types/IntegerPoint.h"

namespace crumbleton {

class Cell;
class PlatformServices;
class PreviewAds;

// A playable board until the game's own start-up and screens exist: the first playable shape
// of the first skin that has one, on the first candy set and background it can be played with
// (GameField::isPlayable; every choice passed over is logged), dealt by the rules. Taps select and
// join candies, joined pairs are eaten with their line and a sound, a stuck board is shuffled with
// the flight, and an emptied board is dealt anew. The keyboard plays too (BoardCursor): the
// arrows move the cursor, Enter or Space taps its square, H shows a hint and P pauses or resumes
// the round clock.
class BoardPreview : public engine::Application {
public:
    // Seconds between clearing the board and dealing the next one, so the last pair is eaten.
    static constexpr float kNextBoardDelay = 2.0f;
    // Seconds a hint's line stays on the board.
    static constexpr float kHintDuration = 2.0f;

    // A preview that reads its content from `assetsDir` (the build's generated assets).
    explicit BoardPreview(std::string assetsDir);
    ~BoardPreview() override;

    // Loads the content, builds the scene, deals the first board and runs the scene; false
    // (with a log line) when no skin has a playable choice. The sound (effects decoded, music
    // started) comes in the frame after the first picture was presented: opening the sound
    // device and decoding would otherwise hold the first picture back.
    bool applicationDidFinishLaunching() override;
    // Pauses the round clock and the music.
    void applicationDidEnterBackground() override;
    // Resumes the music, and the round clock unless the player paused it.
    void applicationWillEnterForeground() override;
    // Saves the settings (when the preview keeps them), so what changed since the launch
    // survives the end of the process.
    void applicationWillTerminate() override;

    // Whether the launch starts the game's settings (counting the launch and saving them in the
    // writable folder), the board dealt is noted in them as the last game started (saved by
    // the exit hook) and each cleared board is entered in the table of records. Off by default,
    // so that a preview made by a test stores nothing.
    void setKeepsSettings(bool keeps) { _keepsSettings = keeps; }

    // The platform services started at launch, backgrounded and flushed with the preview (not
    // owned; null: none, as for a preview made by a test).
    void setPlatformServices(PlatformServices* services) { _services = services; }

    // The board view (null before launching).
    CellsGrid* getGrid() const { return _grid.get(); }
    // The keyboard's cursor on the board (null before launching).
    BoardCursor* getCursor() const { return _cursor.get(); }
    // The square selected first, or (-1, -1).
    const IntegerPoint& getSelectedSquare() const { return _selected; }

    // What a tap on `square` does: select it, deselect it, or try to join it with the
    // selected square.
    void tapSquare(const IntegerPoint& square);
    // Spends a hint on a joinable pair and shows its line for kHintDuration; nothing when the
    // rules grant none.
    void showHint();
    // Stops the round clock when it runs, starts it again when the player stopped it.
    void togglePause();
    // Whether the player stopped the round clock.
    bool isPausedByPlayer() const { return _pausedByPlayer; }

private:
    void useAssetsFolder() const;
    bool choosePlayableField();
    void noteLastGameStarted() const;
    void dealBoard();
    void onNoPairs();
    void recordWin() const;
    void dismissHint();
    // Decodes the effects and starts the music, which opens the sound device.
    void startSound() const;
    static void playSound(const char* name);

    std::string _assetsDir;
    engine::RefPtr<GameField> _field;
    engine::RefPtr<CellsGrid> _grid;
    engine::RefPtr<engine::Scene> _scene;
    engine::RefPtr<BoardCursor> _cursor;
    engine::RefPtr<Path> _hintLine;
    IntegerPoint _selected{-1, -1};
    bool _pausedByPlayer = false;
    bool _keepsSettings = false;
    bool _inBackground = false;
    // Held while the preview lives: a sound start queued for later runs only while it does.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    PlatformServices* _services = nullptr;
    std::unique_ptr<PreviewAds> _ads;
};

}  // namespace crumbleton
