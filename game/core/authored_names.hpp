#pragma once

// Names that the code and the authored content must spell alike. Authored spellings are kept
// as they stand ("Domb" is the dome's tag).

// Collider and node tags.
namespace Tags {
inline constexpr const char* Window = "Window";
inline constexpr const char* Knight = "Knight";
inline constexpr const char* Domb = "Domb";
inline constexpr const char* Player = "Player";  // the camera driver's target
}  // namespace Tags

// Animation triggers of the player, the knights and the queen.
namespace Triggers {
inline constexpr const char* Attack = "Attack";
inline constexpr const char* Climb = "Climb";
inline constexpr const char* Idle = "Idle";
inline constexpr const char* Win = "Win";
}  // namespace Triggers

// Animation events of the clips.
namespace AnimationEvents {
inline constexpr const char* Hit = "Hit";  // a knight's spear strikes home
}  // namespace AnimationEvents

// Screens and controls that tools (the autoplay) find in the game scene by node name.
namespace ScreenNames {
inline constexpr const char* MainMenu = "Main menu";
inline constexpr const char* TapToPlay = "Tap to play";
inline constexpr const char* InGame = "In game";
inline constexpr const char* Jump = "Jump";
inline constexpr const char* LevelComplete = "Level complete";
inline constexpr const char* Next = "NEXT";
inline constexpr const char* LevelFail = "Level fail";
inline constexpr const char* Retry = "RETRY";
inline constexpr const char* Daily = "Daily";
}  // namespace ScreenNames

// Scenes the code loads by name.
namespace SceneNames {
inline constexpr const char* GameScene = "GameScene";
}  // namespace SceneNames

// Shared assets the code or the content finds by name.
namespace AssetNames {
inline constexpr const char* GameStateEvent = "Event-GameState";
inline constexpr const char* LevelNumber = "Variable-Int LevelNumber";
inline constexpr const char* LevelIndex = "Variable-Int LevelIndex";
inline constexpr const char* GameState = "Variable-GameState";
inline constexpr const char* FollowCamera = "Camera-Follow";
inline constexpr const char* WinCamera = "Camera-Win";
inline constexpr const char* GameSetting = "GameSetting";
}  // namespace AssetNames
