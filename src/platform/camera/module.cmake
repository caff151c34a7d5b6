engine_module(engine_camera FOLDERS camera DEPS engine_core engine_anim engine_tween)
