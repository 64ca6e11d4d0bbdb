#pragma once
// Filling in the downloaded bonus entry script before it runs. Free functions.

#include <string>

// `text` with every marker of the original text replaced in one pass (text put in is
// never scanned again): "bonusType_BONUSTYPE", "multiple_MULTIPLE" and
// "specialItemMultiple_SPECIALITEMMULTIPLE" by the decimal numbers, "extData_EXTDATA" by
// extData as a double-quoted script string literal (LuaStringLiteral).
std::string FillBonusTemplate(const std::string& text, int bonusType, const std::string& extData,
                              int multiple, int specialItemMultiple);
// `text` between double quotes with \, ", line breaks, every other byte below 0x20 and
// 0x7F escaped (\\, \", \n, \r, \ddd), so the script sees exactly the same bytes.
std::string LuaStringLiteral(const std::string& text);
