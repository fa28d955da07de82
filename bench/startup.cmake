list(APPEND BENCH_SOURCES startup.cpp)
