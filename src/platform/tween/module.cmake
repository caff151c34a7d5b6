engine_module(engine_tween FOLDERS tween DEPS engine_core engine_anim)
