#pragma once

// The sample columns of samples.csv (after "run") that every drive model fills;
// a model's extra readings follow them under their own names.

#include <array>
#include <string_view>

namespace edrive::record {

inline constexpr std::array<std::string_view, 8> commonSampleColumns = {
    "t_s", "stage", "I_A", "M_Nm", "W1_rad_s", "W2_rad_s", "M12_Nm", "L"};

}  // namespace edrive::record
