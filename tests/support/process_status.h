#pragma once

// A "kB" field of /proc/self/status ("VmRSS:", "VmHWM:", "RssAnon:"), or -1.
long processStatusKb(const char *field);
