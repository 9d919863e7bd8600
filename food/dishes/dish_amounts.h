#pragma once

// The amounts of a dish line: its net amount (what is eaten) and its prepared amount (what is
// bought and weighed before cleaning and cooking), related through the ingredient's refuse rate
// and weight-change rate, both in percent:
//
//   prepared = net ÷ (1 − refuse ÷ 100) × 100 ÷ weight change
//   net      = prepared × (1 − refuse ÷ 100) × weight change ÷ 100
//
// A weight change of 0 or less means the weight does not change in cooking. Each step is
// rounded to two decimals, half away from zero, on the decimal value of the amount: 0.46 g net
// with 20 % refuse is 0.575 g, prepared 0.58 g, although the binary quotient lies below 0.575.

#include <optional>

// An amount as the dish editor keeps it: two decimals, half away from zero.
double RoundAmount(double x);

// The prepared amount of the net amount `net` (already rounded); none for a refuse rate of 100
// or more, where nothing of the prepared amount would remain.
std::optional<double> JunbiFromSyoumi(double net, double Haiki, double Wca);

// The net amount of the prepared amount `prepared` (already rounded); 0 for a refuse rate of
// 100 or more.
double SyoumiFromJunbi(double prepared, double Haiki, double Wca);

// Grams per serving of `amount` of a unit of `Juuryou` grams in a dish of `Ninzu` servings,
// unrounded. A dish of fewer than one serving counts as one.
double GramsPerServing(double amount, double Juuryou, int Ninzu);
