engine_module(engine_anim FOLDERS anim DEPS engine_core)
