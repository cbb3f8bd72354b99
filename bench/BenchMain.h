#pragma once

#include "platform/FuseauHoraire.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

// The main() of a benchmark: the Qt application object, the fixture built
// before any timing, then the benchmarks asked on the command line.
template <class Preparation> int lancerBenchmarks(int argc, char** argv, Preparation preparer)
{
    // As the application starts.
    fuseauhoraire::nommerFuseauSysteme();
    QCoreApplication app(argc, argv);
    preparer();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
