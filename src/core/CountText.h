// How the HUD writes a count so that it fits its box: in full up to 9,999 ("9999"), then in
// thousands with one decimal ("12.3k"), whole thousands from 100,000 ("123k"), and millions past
// that ("1.2M"). Decimals are cut, never rounded up, so 999,999 shows "999k", not "1000k".
#pragma once

#include <cstdint>
#include <string>

namespace holdout {

std::string CountText(std::int64_t count);

}  // namespace holdout
