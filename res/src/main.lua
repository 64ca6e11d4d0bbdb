-- Start script: runs once at launch, in the full Lua state, after the engine's modules and
-- the game's "qz" bindings are registered.
local sound = qz.SoundManager:getInstance()
pf.log(string.format("main.lua: started (music volume %.2f, effects volume %.2f, outside a machine: %s)",
                     sound:getMusic(), sound:getSoundeffect(),
                     tostring(qz.GameUIGlobal:getInstance():getGameScene() == nil)))
