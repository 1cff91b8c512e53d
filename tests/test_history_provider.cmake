# Dates are local: a zone with daylight saving shows steps that go by 24 hours
# instead of by calendar days, and a zone away from UTC shows UTC dates.
set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT_MODIFICATION "TZ=set:Europe/Berlin")
