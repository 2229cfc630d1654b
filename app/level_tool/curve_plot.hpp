#pragma once

#include <string>

#include "content/level_curve.hpp"

// Draws the block means of `figures` as a line chart and writes it as a PNG at `path`; false,
// with the reason in `error`, when it cannot be written.
bool WriteCurvePlot(const CurveFigures& figures, int block, const std::string& path,
                    std::string& error);
