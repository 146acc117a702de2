# The warnings our own targets are compiled with, through the INTERFACE target delaunay_warnings:
# beyond -Wall -Wextra, shadowed names, conversions that may change a value or its sign, C casts,
# and classes whose virtual functions are hidden or whose destructor is not virtual. Third-party
# headers are included as system headers, so that only our code is judged. DELAUNAY_WERROR turns
# every such warning into an error, as CI builds.
option(DELAUNAY_WERROR "Treat the compiler's warnings in our code as errors" OFF)

add_library(delaunay_warnings INTERFACE)
target_compile_options(delaunay_warnings INTERFACE
  -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Wnon-virtual-dtor
  -Woverloaded-virtual $<$<BOOL:${DELAUNAY_WERROR}>:-Werror>)
