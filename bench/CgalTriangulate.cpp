// The peer of delaunay-cli for whole-process timings: reads presses ("X Y" or "X,Y" a line, as
// the tool does), drops repeats, triangulates them with CGAL's Delaunay_triangulation_2 (exact
// predicates, inexact constructions) and prints the same caption.
//   cgal-triangulate FILE
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <unordered_set>
#include <vector>

int main(int argc, char** argv) {
  using TKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
  if (argc != 2) {
    std::cerr << "usage: cgal-triangulate FILE\n";
    return 2;
  }
  std::ifstream In(argv[1]);
  std::vector<TKernel::Point_2> Points;
  std::unordered_set<uint64_t> Seen;
  std::string Line;
  while (std::getline(In, Line)) {
    long X = 0, Y = 0;
    if (std::sscanf(Line.c_str(), "%ld%*[ ,]%ld", &X, &Y) != 2)
      continue;
    if (Seen.insert(uint64_t(uint32_t(X)) << 32 | uint32_t(Y)).second)
      Points.emplace_back(double(X), double(Y));
  }
  CGAL::Delaunay_triangulation_2<TKernel> Delaunay(Points.begin(), Points.end());
  std::cout << "Points: " << Points.size() << "  Triangles: " << Delaunay.number_of_faces() << '\n';
  return 0;
}
