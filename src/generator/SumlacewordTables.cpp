// The generator's tuning tables: board sizes, long-equation quotas, the fewest equations an
// accepted grid has, operator weights, the friendly operand numbers and the one-blank targets.
#include "generator/Sumlaceword.h"

namespace sl {

using D = Sumlaceword::Difficulty;

const std::vector<int> Sumlaceword::BOARD_SIZE_LIST{11, 13};

const std::map<D, std::vector<int>> Sumlaceword::BOARD_SIZE_WEIGHT_DICT{
    {D::Easy, {100, 0}},
    {D::Medium, {80, 20}},
    {D::Hard, {60, 40}},
    {D::Expert, {40, 60}},
};

const std::vector<int> Sumlaceword::LONG_EQUATION_COUNT_LIST{0, 1, 2};

const std::map<int, std::map<D, std::vector<int>>> Sumlaceword::LONG_EQUATION_WEIGHT_DICT{
    {11, {{D::Easy, {90, 10, 0}}, {D::Medium, {80, 20, 0}}, {D::Hard, {70, 30, 0}}, {D::Expert, {60, 40, 0}}}},
    {13, {{D::Easy, {90, 10, 0}}, {D::Medium, {80, 20, 0}}, {D::Hard, {70, 25, 5}}, {D::Expert, {60, 30, 10}}}},
};

const std::map<int, std::map<D, int>> Sumlaceword::EQUATION_COUNT_LOWER_LIMIT_DICT{
    {11, {{D::Easy, 10}, {D::Medium, 11}, {D::Hard, 12}, {D::Expert, 13}}},
    {13, {{D::Easy, 13}, {D::Medium, 15}, {D::Hard, 17}, {D::Expert, 19}}},
};

namespace {
const std::map<char, int> kOperatorWeights{{'+', 35}, {'*', 15}, {'-', 35}, {'/', 15}};
}

const std::map<D, std::map<char, int>> Sumlaceword::OPERATOR_WEIGHT_DICT{
    {D::Easy, kOperatorWeights},
    {D::Medium, kOperatorWeights},
    {D::Hard, kOperatorWeights},
    {D::Expert, kOperatorWeights},
};

// Small numbers and multiples of five up to 60; 23 and 29 are left out.
const std::vector<int> Sumlaceword::COMMON_NUMBERS{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                   13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 25,
                                                   26, 27, 28, 30, 35, 40, 45, 50, 55, 60};

const std::vector<int> Sumlaceword::ONE_FILLABLE_EQUATION_COUNT_LIST{4, 3, 2, 1, 0};

const std::map<D, std::vector<int>> Sumlaceword::ONE_FILLABLE_EQUATION_COUNT_ORIGIN_DICT{
    {D::Hard, {7, 6, 5, 4, 3, 2, 1}},
    {D::Expert, {7, 6, 5, 4, 3, 2, 1}},
};

// One row per threshold of the origin list, weights over the targets 4, 3, 2, 1, 0.
const std::map<D, std::vector<std::vector<int>>> Sumlaceword::ONE_FILLABLE_EQUATION_COUNT_WEIGHT_DICT{
    {D::Hard,
     {
         {20, 0, 0, 0, 0},
         {20, 20, 0, 0, 0},
         {0, 20, 0, 0, 0},
         {0, 20, 20, 0, 0},
         {0, 0, 20, 0, 0},
         {0, 0, 20, 20, 0},
         {0, 0, 0, 20, 20},
     }},
    {D::Expert,
     {
         {20, 20, 20, 0, 0},
         {0, 20, 20, 20, 0},
         {0, 0, 20, 20, 0},
         {0, 0, 20, 20, 0},
         {0, 0, 20, 20, 20},
         {0, 0, 0, 10, 20},
         {0, 0, 0, 10, 30},
     }},
};

} // namespace sl
