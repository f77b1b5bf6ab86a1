#pragma once

#include "engine/core/named_enum.h"

#include <compare>

// The numbers are fixed: level data and catalog keys use them.
NAMED_ENUM(UnitType, None = 0, Bubble = 1, Wood = 2, Lego = 3, Jelly = 4, Hive = 5, Key = 6, ColorTube = 8, Booster = 9,
           Cloud = 10, Cookie = 11, Donut = 12, SwirlLollipop = 13, SpawnMachine = 14, PaintSpinner = 15, Shelf = 16,
           Piggy = 17, Cannon = 18, Balloon = 19, Crusher = 20, TNT = 21, CanToss = 22, Bush = 23, Snow = 24,
           MissilePack = 25, PhotoCamera = 26, SuperCrusher = 27, Dartboard = 28, Statue = 29, CloudMachine = 30,
           Gemstone = 31, Strawberry = 32, RingToss = 33, Lantern = 34, Ivy = 35, SurprisePack = 36, HivePack = 37,
           Candy = 38, ChocolateEgg = 39, Watermelon = 40, Toaster = 41, Toast = 42, BirdBox = 43, BeachBall = 44,
           WoolBall = 45, Hazelnut = 46, BalloonColorful = 47, JigsawPuzzlePiece = 51, Duck = 54, Flag = 75);
NAMED_ENUM(UnitColor, None, Blue, Green, Purple, Pink, Red, Orange, Yellow);
/// The lock layers on a piece.
NAMED_ENUM(UnitState, Unlocked = 0, FrozenLocked = 1, ChainLocked = 2, Caged = 4);
FLAG_OPERATORS(UnitState);
/// What hit a piece. All but `Unknown` count as a reserved hit.
NAMED_ENUM(PopResource, Unknown, Touch, Rocket, Bomb, TNT, PopOne, PopArea, MissilePack);
NAMED_ENUM(UnitStyle, Default, Style1, Style2, Style3);
NAMED_ENUM(BoosterType, None, HorizontalRocket, VerticalRocket, CrossRocket, Bomb);
NAMED_ENUM(BoosterSize, Small, Medium, Large);
/// Where a new booster came from.
NAMED_ENUM(BoosterSpawnResource, Touch, Merge, Spawner, StaticUnit, WinStreak, Inventory, SurprisePack, GameCombo);

/// Names a kind of piece. Templates and goals are kept under its hash.
struct UnitIdentity {
    UnitIdentity() = default;
    explicit UnitIdentity(UnitType type) : type(type) {}
    UnitIdentity(UnitType type, int lives) : type(type), lives(lives) {}
    UnitIdentity(UnitType type, UnitColor color, int lives = 0) : type(type), color(color), lives(lives) {}
    UnitIdentity(UnitType type, BoosterType boosterType) : type(type), boosterType(boosterType) {}
    UnitIdentity(UnitType type, UnitColor color, UnitState state, BoosterType boosterType, int lives)
        : type(type), color(color), boosterType(boosterType), state(state), lives(lives) {}

    int GetHashCode() const;
    auto operator<=>(const UnitIdentity&) const = default;

    UnitType GetUnitType() const { return type; }
    UnitColor GetColor() const { return color; }
    UnitState GetUnitState() const { return state; }
    BoosterType GetBoosterType() const { return boosterType; }
    int GetDefaultLives() const { return lives; }

    bool IsBooster() const { return boosterType != BoosterType::None; }
    /// One of the five plain obstacles, not every kind that has lives.
    bool IsBlock() const;
    /// A piece that belongs to a live event.
    bool IsEventObject() const { return type == UnitType::JigsawPuzzlePiece || type == UnitType::Duck; }

    UnitType type = UnitType::None;
    UnitColor color = UnitColor::None;
    BoosterType boosterType = BoosterType::None;
    UnitState state = UnitState::Unlocked;
    int lives = 0;
};
