-- Bonus entry script served by the development server.
local EnterBonus = {}

EnterBonus.version = "1"

function EnterBonus.describe()
    return "enter bonus " .. EnterBonus.version
end

return EnterBonus
