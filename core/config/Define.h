/*
 * Gathers shared enumerations and analytics event names as constants, with no state or behaviour
 * of its own. The enum values are spelled out, so reordering members leaves the numbers unchanged.
 */
#pragma once
#include <cstdint>

namespace tess {

// Enumerations shared across the game, and the analytics event names the game sends.
struct Define {
  // Tells the game screen's two prop managers apart at Init: mPropRow gets PropRow and mPropBomb
  // gets PropBomb.
  enum class PropType : int32_t { PropNone = 0, PropRow = 1, PropBomb = 2 };
  // Declared for stored values and templates; no game logic selects on these four.
  enum class GameMode : int32_t { normal = 0, daily = 1, rotate = 2 };
  enum class LevelState : int32_t { isLock = 0, unLock = 1, isFinish = 2 };
  enum class ScrollType : int32_t { vertical = 0, horizontal = 1, both = 2 };
  enum class DeviceType : int32_t { phone = 0, engine = 1 };

  // Each constant holds its own name as text. These are plain C strings, so compare contents
  // rather than pointers.
  static constexpr const char* UserBehavior_NewUserGuide = "UserBehavior_NewUserGuide";
  static constexpr const char* UserBehavior_ContinueGame = "UserBehavior_ContinueGame";
  static constexpr const char* UserBehavior_UseRotation = "UserBehavior_UseRotation";
  static constexpr const char* UserBehavior_UseRocket = "UserBehavior_UseRocket";
  static constexpr const char* UserBehavior_UseBomb = "UserBehavior_UseBomb";
  static constexpr const char* UserBehavior_GetRotation = "UserBehavior_GetRotation";
  static constexpr const char* UserBehavior_GetRocket = "UserBehavior_GetRocket";
  static constexpr const char* UserBehavior_GetBomb = "UserBehavior_GetBomb";
  static constexpr const char* GameStatistics_CheckGameOver_RRB = "GameStatistics_CheckGameOver_RRB";
  static constexpr const char* GameStatistics_ContinueScore_Current = "GameStatistics_ContinueScore_Current";
  static constexpr const char* GameStatistics_FailScore_Current = "GameStatistics_FailScore_Current";
  static constexpr const char* GameStatistics_FailScore_Best = "GameStatistics_FailScore_Best";
  static constexpr const char* GameStatistics_FailLevel_Best = "GameStatistics_FailLevel_Best";
  static constexpr const char* GameStatistics_FailScore_First = "GameStatistics_FailScore_First";
  // UIControl sends this event with its own literal of the same text, "True" when a video dialog
  // opens and "False" from ShowVideoUnavailable, so a change here must be made there too.
  static constexpr const char* ADStatistics_ClickWatchAD = "ADStatistics_ClickWatchAD";
  static constexpr const char* ADStatistics_GetBomb = "ADStatistics_GetBomb";
  static constexpr const char* ADStatistics_GetRocket = "ADStatistics_GetRocket";
  static constexpr const char* ADStatistics_UnlockQuestItem = "ADStatistics_UnlockQuestItem";
};

}  // namespace tess
