# The error type is header-only, so there is nothing to compile; the list is kept so that
# every library under src/ names its sources in the same place.
set(duocula_errors_sources "")
