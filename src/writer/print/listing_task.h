// The listing task: every item of a data file printed in full or as cram
// notes (the question and its right answer), to the screen a page an item,
// to a text file or to the printer.
#pragma once

#include <string>

#include "questions/question_file.h"
#include "writer/state/writer_choices.h"

namespace kv {

struct HandOverBlock;
class ReportSink;
struct WriterProgram;

// The heading: the file name and kind, the date and time, the title, the
// second heading line and the comments, an empty line, a rule of "-" and
// an empty line.
void PutListingHeading(ReportSink& sink, const WriterProgram& program, ListingKind kind);
// Item `number`: its number on a line of its own, its tagged texts (each
// from column 7) and an empty line.
void PutListingItem(ReportSink& sink, int number, const QuestionItem& item, ListingKind kind);
// The end of a filed or printed listing: a rule of "-", the identity
// footer and three empty lines.
void PutListingEnd(ReportSink& sink, const HandOverBlock& block);

// The whole listing as a file or the printer gets it, CR LF line ends.
std::string ListingText(const WriterProgram& program, ListingKind kind);

// The listing task: the title and help, the data file, the kind and the
// destination questions, the listing; then back to the main menu. BYE at
// any of its prompts goes back to the main menu at once.
void RunListing(WriterProgram& program);

}  // namespace kv
