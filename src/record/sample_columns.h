#pragma once

// The sample columns of samples.csv (after "run") for each drive program, as data.

#include <array>
#include <string_view>

namespace edrive::record {

inline constexpr std::array<std::string_view, 8> seriesSampleColumns = {
    "t_s", "stage", "I_A", "M_Nm", "W1_rad_s", "W2_rad_s", "M12_Nm", "L"};

// Separate excitation adds the flux in p.u.
inline constexpr std::array<std::string_view, 9> separateSampleColumns = {
    "t_s", "stage", "I_A", "M_Nm", "W1_rad_s", "W2_rad_s", "M12_Nm", "L", "F"};

}  // namespace edrive::record
