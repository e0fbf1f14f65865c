// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/HelpText.h"

#include <string>

#include "ops/Operation.h"

namespace varnel {
namespace {

// The column where an entry's text starts, after its words.
constexpr std::size_t kTextColumn = 26;

// Up to the steps.
constexpr std::string_view kHead = R"help(Usage: varnel-cli [OPTION | STEP]... [--] PATH...

Gives many files new names at once. Every PATH becomes a row of a list whose new name starts
as the file's name; the STEPs edit the new names of all rows, in the order given; --apply then
renames each file within its own folder. Nothing on disk changes without --apply, and a rename
never replaces anything: when the new name is taken, that row fails instead.

Options come first: the first PATH ends them, and every argument after it is a path, whatever
it begins with. An option's values are the arguments right after it, taken as they are even
when they begin with "-". An option word that is also the name of a file in the current folder
is refused, since only a glob puts it there: put -- before the paths.

Names are bytes: arguments and standard input are taken as they are, and -z prints them so.

Paths
  PATH...                 one row per path, in order; the name is the part after the last "/",
                          and "photos/" is the folder photos. A path whose last part is "."
                          or ".." names nothing to rename: it is reported and skipped
  --stdin                 read the paths from standard input instead, one a line, each added
                          as it is read
  -0                      with --stdin, paths are ended by NUL bytes (as find -print0 writes)
  --sort natural|bytes|given
                          order the rows by their paths before the first step ("given" at
                          start): natural compares runs of digits by their value, then bytes
                            --sort natural --number-front    IMG_10.jpg, IMG_2.jpg
                                                         ->  002IMG_10.jpg, 001IMG_2.jpg
  --                      everything after it is a path, even when it begins with "-"

Steps work on every row in use: a row whose new name is empty or begins with a control byte
(below 0x20) is free, and no step touches it. A step that empties a name frees its row. A step
that would make a name longer than 1 MiB (1048576 bytes) stops the run before it changes any
row, with exit status 2.
)help";

// Between the steps and the settings.
constexpr std::string_view kSettingsHead = R"help(
Settings are read by the steps that come after them; a later setting wins from there on. A
setting that no step after it reads is a usage error (exit status 2), as in
"--number-front --prefix A": put it before the step.
)help";

// After the settings.
constexpr std::string_view kTail = R"help(
Output
  --apply                 after all steps, rename every row in use; a row whose rename fails
                          is marked "X" and the others go on (nothing is rolled back). Chains
                          and cycles (a -> b, b -> c; a swap) finish: a row waits for the row
                          that frees its name, and a cycle passes through a temporary name.
                          Refused with "X": a name with "/", "." or "..", and the later of two
                          rows that want one name; on Windows also a name with "\", a control
                          character or one of < > : " | ? *, a name ending in "." or a blank,
                          and a device name such as CON, NUL, COM1 or LPT1.txt. Before the
                          first rename, the whole batch is written to a journal in
                          $XDG_STATE_HOME/varnel (20 kept, the batches still to undo the last
                          to go; on Windows without XDG_STATE_HOME, in %LOCALAPPDATA%\varnel);
                          when that fails, nothing is renamed and the exit status is 2
  --no-journal            apply without writing a journal
  --undo [FILE]           move every file of the newest journal (or of FILE) from its new or
                          temporary name back to its old name, as --apply would, the last
                          rename first; also after an apply that was interrupted. A file
                          that is not the one the batch renamed is left alone. Without FILE
                          it takes the newest batch that is neither undone nor an undo, and
                          changed something, so that each --undo goes one batch further back
                          (a batch whose undo left a file behind is taken again); an undo is
                          undone only by naming its journal
  --journals              list the journals, newest first: time, rows, finished or
                          interrupted, undone, changed nothing (every file kept its old name),
                          or the undo of which journal
  -z                      for scripts: instead of the lines below, the new name of every row
                          of the list, each ended by a NUL byte; a free row gives an empty
                          field, and the list always has at least one row. With --apply, the
                          row's status ("X" or empty), a TAB and its new name
  -h, --help              show this text
  --version               show the version

Without -z, each row in use gets one line, the path as given and the new name, and so does a
free row that holds a file:
  * pics/IMG_001.jpg -> photo_001.jpg    "*": the name changes
    notes.txt -> notes.txt               blank: it stays
  - 2023 (free row: left as it is)       "-": the steps emptied its name; it is not renamed
  1 of 2 names change; 1 free row left as it is
A row that the apply would not rename is marked "!" with the reason at the end of its line,
and a last line counts them; chains and swaps that the apply finishes are no failures:
  ! IMG_002.jpg -> x_IMG_002.jpg (exists)
  1 name would fail
A name that holds blanks or bytes a shell reads specially is shown in single quotes, as ls
shows it; control bytes, DEL and bytes that are no valid UTF-8 are shown as escapes such as
$'\n' or $'\033', so that one row is always one line and nothing reaches the terminal raw:
  * 'my photo.jpg' -> 'new photo.jpg'
  * 'two'$'\n''lines.txt' -> 'new two'$'\n''lines.txt'
On a terminal, changed names are green and failed rows red, unless NO_COLOR is set.
With --apply, "X" marks a failed rename, with its reason at the end of the line ("exists:
another file has this name", "exists: the file of row 2 cannot give up this name", "twice: row 1
has the same new name", "no such file", "permission denied", "would hold /", ...; row N is the
Nth line), "*" a renamed file, a blank a file that had its name already, and the count reads
"1 of 2 renamed, 0 failed (X)". With -z the fields stay as they are, and each row that would
fail or failed gets a line on standard error instead, such as "varnel-cli: a.txt -> b.txt:
would fail: exists: another file has this name".

Exit status
  0  all went well
  1  --apply marked at least one row "X", without --apply at least one row would fail,
     or a path was skipped
  2  a usage error, a bad value, no memory left, or a journal that cannot be
     written or read; nothing was renamed. Also a report that could not be written
     (a full disk): the renames of --apply or --undo were made, and --journals lists them

Examples
  varnel-cli --replace IMG_ photo_ IMG_*.jpg
  varnel-cli --digits 00 --suffix ' - ' --number-front --apply *.mp3
  find photos -name 'IMG_*' -print0 | varnel-cli --stdin -0 --replace IMG_ photo_ --apply
  varnel-cli --undo
)help";

// One entry: its words, then its text from kTextColumn on, on a line of its own when the words
// reach that far; each further line of the text starts at kTextColumn too.
void AddEntry(std::string& help, const std::string& words, std::string_view text) {
  // Example: "--sort natural|bytes|given" makes a line of 2 + 26 = 28 bytes. Since 28 + 2 > 26,
  // the words stand on a line of their own and the text starts on the next line at column 26.
  std::string line = "  " + words;
  // The + 2 keeps at least two blanks between the words and the text. A line of 24 bytes still
  // fits and is padded to 26, while a line of 25 moves the text to the next line.
  if (line.size() + 2 > kTextColumn) {
    help += line + "\n";
    line.clear();
  }
  // resize pads with blanks up to kTextColumn and never cuts the line short, because only a line
  // of at most 24 bytes, or the empty line left by the clear, gets here.
  line.resize(kTextColumn, ' ');
  help += line;
  // start <= size lets an empty text, or a text that ends in a newline, still emit a last line,
  // which is empty apart from any indent. Example: "a\nb" gives "a" after the padding, then "b"
  // indented by 26 blanks.
  for (std::size_t start = 0; start <= text.size();) {
    // find gives npos when no newline is left, and min turns that into the end of the text, so the
    // last line is taken whole.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    // The first line follows the padding already added; each later line adds its own indent to
    // kTextColumn.
    if (start > 0) help += std::string(kTextColumn, ' ');
    help.append(text.substr(start, end - start));
    help += '\n';
    // end + 1 steps past the newline. After the last line it equals size + 1, which ends the loop.
    start = end + 1;
  }
}

// The text is built in a fixed order: the head, one entry per step in table order, the settings
// introduction, one entry per setting, then the tail. ActionOptions walks Operations and Settings
// in the same order.
std::string MakeHelpText() {
  std::string help(kHead);
  for (const Operation* operation : Operations()) {
    // A step's words are its option word followed by each of its operand names, separated by
    // blanks.
    std::string words(operation->word);
    for (int i = 0; i < operation->operandCount; ++i)
      words += " " + std::string(operation->operands[i]);
    // A step's help may span several lines; AddEntry indents each line after the first to
    // kTextColumn.
    AddEntry(help, words, operation->help);
  }
  help += kSettingsHead;
  for (const SettingDescription& setting : Settings()) {
    std::string words(setting.word);
    // A setting with an off word is a flag. Its entry names both words as "WORD, OFFWORD", and
    // ActionOptions makes a separate option of each.
    if (!setting.offWord.empty()) words += ", " + std::string(setting.offWord);
    const std::string values = ValueNames(setting);
    // Value names follow the words only when ValueNames gives any.
    if (!values.empty()) words += " " + values;
    AddEntry(help, words, setting.help);
  }
  help += kTail;
  return help;
}

}  // namespace

std::string_view HelpText() {
  // The text is built once, on the first call, as a function-local static, whose initialisation
  // C++ makes thread-safe. The returned view stays valid for the rest of the program.
  static const std::string help = MakeHelpText();
  return help;
}

}  // namespace varnel
