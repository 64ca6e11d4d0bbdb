-- Bonus entry template served by the development server. The game replaces the markers
-- with the machine's bonus type, the result's extra data, its multiple and the machine's
-- special-item multiple, then runs the text. The development bonus game has no screen of
-- its own: it pays a fixed base win at once through the native bonus manager.
local bonusType = bonusType_BONUSTYPE
local extData = extData_EXTDATA
local multiple = multiple_MULTIPLE
local specialItemMultiple = specialItemMultiple_SPECIALITEMMULTIPLE

print(string.format("bonus game %d: multiple %d, special %d, data %s", bonusType, multiple,
                    specialItemMultiple, extData))
qz.BonusRequestManager:getInstance():showBonusResultLayer(10, multiple)
