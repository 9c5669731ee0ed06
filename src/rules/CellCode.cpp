/*
 * Turns cell codes into display text and sign characters into codes. Positive numbers print in
 * decimal, and everything else goes through the sign switch, where zero or an unknown code gives
 * empty text.
 */
#include "rules/CellCode.h"

namespace sl::cellcode {

std::string signText(int code, bool slash) {
    switch (code) {
    case Plus: return "+";
    case Minus: return "-";
    case Multiply: return "\xC3\x97"; // ×
    case Divide: return slash ? "/" : "\xC3\xB7"; // ÷
    case Equal: return "=";
    default: return "";
    }
}

std::string valueText(int value, bool slash) {
    if (value > 0) return std::to_string(value);
    return signText(value, slash);
}

int codeOfSign(char sign) {
    switch (sign) {
    case '+': return Plus;
    case '-': return Minus;
    case '*': return Multiply;
    case '/': return Divide;
    case '=': return Equal;
    default: return 0;
    }
}

} // namespace sl::cellcode
