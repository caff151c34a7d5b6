# Simulated outside services: ads, analytics, remote configuration, store, review, haptics, browser.
find_package(Threads REQUIRED)
engine_module(engine_sdk FOLDERS sdk DEPS engine_core engine_app engine_storage Threads::Threads)
