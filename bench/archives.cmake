list(APPEND BENCH_SOURCES archive_scan.cpp)
