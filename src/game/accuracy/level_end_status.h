#pragma once

// How a level ended: a win from a 25 % success rate up, a fail below.
enum class LevelEndStatus { Win = 0, Fail = 1 };
