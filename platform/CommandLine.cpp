/*
 * Handles the command line in two passes that each build the same Parser. The first scans raw argv
 * and answers help or version; the second strictly parses what the application object left over.
 * Both return an exit status to end with, or nothing to go on.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace tavimo::platform {

namespace {

struct Parser {
  // Must stay the first member: the initialisers of help and version below call into it.
  QCommandLineParser parser;
  QCommandLineOption help = parser.addHelpOption();
  QCommandLineOption version = parser.addVersionOption();

  explicit Parser(const ProgramUsage& usage) {
    parser.setApplicationDescription(usage.summary);
    parser.addOption({"home",
                      QStringLiteral("The child's own folder for records and designed levels (created when missing). "
                                     "The environment variable TAVIMO_HOME does the same."),
                      "DIR"});
  }
};

bool asksForHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // Only whole arguments match, so "--home=-h" does not ask for help.
    for (const char* o : {"-h", "-?", "--help", "--help-all", "-v", "--version"})
      if (std::strcmp(argv[i], o) == 0) return true;
    if (std::strcmp(argv[i], "--home") == 0) ++i;  // its value is a folder, whatever it is called
  }
  return false;
}

void prepare(const ProgramUsage& usage) {
  QCoreApplication::setApplicationName(usage.name);
  QCoreApplication::setApplicationVersion(QStringLiteral(TAVIMO_VERSION));
}

}  // namespace

std::optional<int> answerHelpOrVersion(int argc, char** argv, const ProgramUsage& usage) {
  if (!asksForHelpOrVersion(argc, argv)) return std::nullopt;
  prepare(usage);
  // The help text needs an application object; the core one needs no display and is gone again on
  // return.
  QCoreApplication core(argc, argv);
  Parser p(usage);
  // The result is ignored on purpose: an unknown option beside --help still gets the help.
  p.parser.parse(core.arguments());
  if (p.parser.isSet(p.version)) {
    std::printf("%s %s\n", qPrintable(usage.name), TAVIMO_VERSION);
    return 0;
  }
  std::fputs(qPrintable(p.parser.helpText()), stdout);
  return 0;
}

std::optional<int> refuseUnknownArguments(const QStringList& arguments, const ProgramUsage& usage) {
  prepare(usage);
  Parser p(usage);
  QString problem;
  // parse() only reports an error, where process() would end the program itself, so the message
  // and status 2 come from here.
  if (!p.parser.parse(arguments)) {
    problem = p.parser.errorText();
  } else if (!p.parser.positionalArguments().isEmpty()) {
    problem = QStringLiteral("Unexpected argument '%1'.").arg(p.parser.positionalArguments().constFirst());
  } else if (p.parser.isSet("home") && p.parser.value("home").isEmpty()) {
    problem = QStringLiteral("--home needs a folder.");
  }
  if (problem.isEmpty()) return std::nullopt;
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for the options.\n", qPrintable(usage.name),
               qPrintable(problem), qPrintable(usage.name));
  return 2;
}

}  // namespace tavimo::platform
