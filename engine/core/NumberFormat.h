// The number texts the game shows and logs, in the invariant culture: grouped scores ("12,345" or
// "12 345"), fixed decimals ("0.00") and zero-padded counters ("00"). Built on libfmt.
#pragma once

#include <cstdint>
#include <string>

namespace grim {

class NumberFormat {
public:
    // Groups of three digits joined by iSeparator; a negative value keeps its sign: -1,234.
    static std::string Grouped(int64_t iValue, char iSeparator = ',');
    // iDecimals digits after the point (0.5 with 2 gives "0.50").
    static std::string Fixed(double iValue, int iDecimals);
    // At least iDigits digits, the sign in front: ZeroPadded(-5, 2) is "-05".
    static std::string ZeroPadded(int64_t iValue, int iDigits);
    // The shortest text that reads back as the same float: 300, 0.1, 1.5e+20.
    static std::string Shortest(float iValue);
};

}  // namespace grim
