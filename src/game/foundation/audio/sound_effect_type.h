#pragma once

#include "engine/core/named_enum.h"

/// Every tune and effect. Its sound has the same name under assets/audio/.
NAMED_ENUM(SoundEffectType, MenuBackgroundMusic = 0, LevelBackgroundMusic = 1, WateryLevelBackgroundMusic = 2,
           CreatingRocket = 10, CreatingCrossRocket = 11, CreatingBomb = 12, Shuffle = 20, Hammer1 = 21, Hammer2 = 22,
           Firework = 23, GameComboMovedToTarget = 30, UnitMovedToListener = 31, GoalCompleted = 32,
           UnitMovedToCustomShapedListener = 33, ExtraMovePanel = 40, LevelWin = 41, StarGlow = 42,
           ObjectivePanel1 = 43, WinStreakHatUpgrade = 45, WinStreakHatDowngrade = 46, WinStreakObjectSpawn = 47,
           WinStreakBar = 48, WinStreakHatMove = 49, WinStreakObjectMove = 50, RetryPanel = 51, BubblePop = 100,
           HiveDrop = 102, WoodPop1 = 103, WoodPop2 = 104, JellyPop = 105, DonutPop1 = 106, DonutPop2 = 107,
           LegoPop1 = 108, LegoPop2 = 109, ColorTubePop = 110, UnlockWithKey = 111, Unlock = 112, CloudPop = 113,
           CookiePop = 114, CupCakePop1 = 116, CupCakePop2 = 117, CannonStage1 = 118, CannonStage2 = 119,
           CannonStage3 = 120, BalloonPop = 121, TNTPop = 122, CandyCrusherStage1 = 123, CandyCrusherStage2 = 124,
           DuckPop = 125, CanTossPop1 = 126, CanTossPop2 = 127, RocketPop = 128, CrossRocketPop = 129, BombPop = 130,
           HiveBees = 131, UnclickableUnit = 132, ChainBreak = 133, BushPop = 134, BubbleDrop = 135,
           CustomShapedListenerPop = 136, CustomShapedListenerBombPin = 137, PhotoCamera = 138, MissilePackPop = 139,
           MovingMissile = 140, PiggyBankBreak = 141, ChainedObject = 142, FrozenObject = 143, DartboardPop = 144,
           PiggyBankBreak2 = 145, LanternPop1 = 146, LanternPop2 = 147, IvyPop1 = 148, IvyPop2 = 149, CagedObject = 150,
           SurprisePackPop1 = 151, SurprisePackPop2 = 152, SurprisePackPop3 = 153, ChocolateEggPop1 = 154,
           ChocolateEggPop2 = 155, ColorSplash = 156, PaintSpinnerRise = 157, PaintSpinnerFall = 158,
           PaintSpinnerPop = 159, HivePackPop1a = 160, HivePackPop1b = 161, HivePackPop2 = 162, HivePackPop3 = 163,
           HivePackPop4 = 164, HivePackPop5 = 165, WatermelonPop1 = 166, WatermelonPop2 = 167, ToastSpawn = 168,
           ToasterPop = 169, SwirlLollipopPop = 170, BeachBallPop1 = 171, BeachBallPop2 = 172, BirdBoxPop1 = 173,
           BirdBoxPop2 = 174, WoolBallPop = 175, HazelnutBreak = 176, BalloonColorfulPop = 177, AddStar = 200,
           AddCoinSingle = 201, FillTheBar = 204, ButtonClick = 205, MenuButtonClick = 206, PlayButtonUnlock = 209,
           AddCoinMultiple = 210, AddCollectAndWinItem = 211, AddPuzzle = 212, AddTicket = 213, AddDice = 214,
           SpendStar = 300, BuildingTask = 301, EnvironmentCompleted = 302, OpenGiftChest = 400, OpenGiftBox = 401,
           OpenGiftOut = 402, Wheel_1 = 403, Wheel_2 = 404, PinBall_Prize = 602, PuzzlePieceDisplay = 604);
