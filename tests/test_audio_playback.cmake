# Real playback into PulseAudio's null sink: alone, so no other test's load
# starves the output while its monitor is recorded.
set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE TIMEOUT 180 LABELS audio)
