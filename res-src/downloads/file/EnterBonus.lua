-- Bonus entry template served by the development server. The game replaces the markers
-- with the machine's bonus type, the result's extra data, its multiple and the machine's
-- special-item multiple, then runs the text in the bonus environment.
--
-- Bonus type 1 is a pick game: the server first tells how many misses end it
-- ("bonusfailedcount": {"FailedCount": n}); every pick the player taps asks the server
-- what it holds ("bonus": {"Win": w}, w = 0 a miss, "Special": true multiplies the
-- prizes so far by the machine's special-item multiple). The game ends after the last
-- allowed miss or when every pick is open, and pays the prizes through the result popup.
-- Any other bonus type ends at once with no prize.
local bonusType = bonusType_BONUSTYPE
local extData = extData_EXTDATA
local multiple = multiple_MULTIPLE
local specialItemMultiple = specialItemMultiple_SPECIALITEMMULTIPLE

local PICK_GAMES = {
    [1] = {layout = "LittleGame/PickGame.csb", picks = {"_pick1", "_pick2", "_pick3", "_pick4", "_pick5"},
           winText = "_pickWin", endDelay = 1.0},
}

local manager = qz.BonusRequestManager:getInstance()
local littleGameNode = qz.GameUIGlobal:getInstance():getLittleGameNode()
local game = PICK_GAMES[bonusType]

pf.log(string.format("bonus game %d: multiple %d, special %d, data %s", bonusType, multiple,
                     specialItemMultiple, extData))

local listeners = {}
local prizes = 0
local misses = 0
local allowedMisses = 1
local opened = {}
local openedCount = 0
local asking = nil -- the pick whose answer is awaited
local board = nil
local over = false

local function listen(eventName, handler)
    table.insert(listeners, pf.addEventListener(eventName, handler))
end

local function finish()
    for _, handle in ipairs(listeners) do pf.removeEventListener(handle) end
    listeners = {}
    manager:showBonusResultLayer(prizes, multiple)
end

-- The "value" object of the reply just received.
local function replyValue()
    local reply, problem = pf.decodeJson(manager:getCurrentMsg())
    if type(reply) ~= "table" or type(reply.value) ~= "table" then
        error("bonus reply is unreadable: " .. tostring(problem))
    end
    return reply.value
end

local function pick(name)
    if over or asking or opened[name] then return end
    asking = name
    opened[name] = true
    openedCount = openedCount + 1
    manager:requestClickBonusItem()
end

local function onPickAnswered()
    local name = asking
    if not name then return end
    asking = nil
    local value = replyValue()
    local win = tonumber(value.Win) or 0
    if win < 0 then win = 0 end
    if value.Special then prizes = prizes * specialItemMultiple end
    prizes = prizes + win
    if win == 0 and not value.Special then misses = misses + 1 end
    board:getChildByName(name):setTitleText(win > 0 and tostring(win) or "X")
    board:getChildByName(game.winText):setString(tostring(prizes))
    if misses >= allowedMisses or openedCount == #game.picks then
        over = true
        pf.scheduleOnce(finish, game.endDelay)
    end
end

local function showPicks()
    allowedMisses = math.max(1, tonumber(replyValue().FailedCount) or 1)
    board = pf.loadLayout(game.layout)
    littleGameNode:addChild(board)
    for _, name in ipairs(game.picks) do
        board:getChildByName(name):addClickEventListener(function() pick(name) end)
    end
end

if not game then
    pf.log("bonus game: no pick game for bonus type " .. bonusType)
    finish()
    return
end

listen(manager:getURL_BONUSFAILEDCOUNT(), showPicks)
listen(manager:getURL_BONUSCLICKITEM(), onPickAnswered)
manager:requestBonusFailedCount()
