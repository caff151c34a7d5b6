engine_module(engine_spline FOLDERS spline DEPS engine_core)
