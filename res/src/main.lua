-- Start script: runs once at launch, after the engine and the game's bindings are registered.
pf.log("main.lua: started")
