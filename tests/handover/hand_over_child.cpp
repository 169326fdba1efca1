// The program the hand-over tests start: it hands the test block over to
// the program named on its command line, as a program of the system does
// when it leaves, and so ends as that hand-over ends (replaced, or with
// status 1 when neither the target nor the launcher can start).
#include <cstdio>

#include "handover/hand_over.h"
#include "sent_block.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hand_over_child TARGET\n");
    return 2;
  }
  kv::ExecHandOver(nullptr).HandOverTo(argv[1], kv::testing::SentBlock());
}
