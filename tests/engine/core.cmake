veltrane_add_test(tst_brushparam SOURCES tst_brushparam.cpp LIBS veltrane_engine)
veltrane_add_test(tst_funcrnd SOURCES tst_funcrnd.cpp RecordingHost.h LIBS veltrane_engine)
veltrane_add_test(tst_linebrushes SOURCES tst_linebrushes.cpp RecordingHost.h LIBS veltrane_engine)
veltrane_add_test(tst_strokecycle SOURCES tst_strokecycle.cpp RecordingHost.h LIBS veltrane_engine)
