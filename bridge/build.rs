//! Compiles the C++ sources for the host, and links them into the macro.

use std::fs;
use std::path::{Path, PathBuf};
use std::process::{Child, Command, ExitCode};
use std::{env, io};

const SOURCE_DIRECTORIES: [&str; 2] = ["src", "bridge"];

/// Optimised whatever the profile: cargo builds macros without optimisation even for a release.
const FLAGS: [&str; 6] = ["-std=c++20", "-O2", "-fPIC", "-fvisibility=hidden", "-Isrc", "-c"];

const ADVICE: &str = "trell-derive is written in C++20. Install g++ or clang++, or set HOST_CXX \
                      (or CXX) to a C++20 compiler for the machine that runs the build.";

fn main() -> ExitCode {
    match build() {
        Ok(()) => ExitCode::SUCCESS,
        Err(error) => {
            eprintln!("error: {error}\n{ADVICE}");
            ExitCode::FAILURE
        }
    }
}

fn build() -> io::Result<()> {
    let compiler = setting("HOST_CXX").or(setting("CXX")).unwrap_or_else(|| "c++".into());
    let out_dir = env::var("OUT_DIR").expect("cargo sets OUT_DIR");
    let jobs = env::var("NUM_JOBS").map_or(1, |jobs| jobs.parse().unwrap_or(1));

    let mut sources = Vec::new();
    for directory in SOURCE_DIRECTORIES {
        println!("cargo:rerun-if-changed={directory}");
        find_sources(Path::new(directory), &mut sources)?;
    }

    let mut compilations = Vec::new();
    for (index, batch) in batches(sources, jobs).iter().enumerate() {
        let unit = format!("{out_dir}/batch{index}.cpp");
        let object = format!("{out_dir}/batch{index}.o");
        fs::write(&unit, batch)?;
        compilations.push(compile(&compiler, &unit, &object)?);
        println!("cargo:rustc-link-arg={object}");
    }
    let mut failed = false;
    for mut compilation in compilations {
        failed |= !compilation.wait()?.success();
    }
    if failed {
        return Err(io::Error::other(format!("the C++ compiler `{compiler}` failed")));
    }

    let uses_libcxx = cfg!(any(target_vendor = "apple", target_os = "freebsd"));
    println!("cargo:rustc-link-arg=-l{}", if uses_libcxx { "c++" } else { "stdc++" });
    Ok(())
}

fn setting(name: &str) -> Option<String> {
    println!("cargo:rerun-if-env-changed={name}");
    env::var(name).ok().filter(|value| !value.trim().is_empty())
}

/// Adds each C++ source below `directory`, with its size.
fn find_sources(directory: &Path, sources: &mut Vec<(u64, PathBuf)>) -> io::Result<()> {
    for entry in fs::read_dir(directory)? {
        let path = entry?.path();
        if path.is_dir() {
            find_sources(&path, sources)?;
        } else if path.extension().is_some_and(|extension| extension == "cpp") {
            sources.push((fs::metadata(&path)?.len(), path));
        }
    }
    Ok(())
}

/// One translation unit for each job, of about equal size. Most of the time that a small file takes
/// goes into the standard headers, which a batch parses only once.
fn batches(mut sources: Vec<(u64, PathBuf)>, jobs: usize) -> Vec<String> {
    let mut batches = vec![(0, String::new()); jobs.clamp(1, sources.len())];
    sources.sort();
    for (size, path) in sources.iter().rev() {
        let (total, text) = batches.iter_mut().min().expect("there is at least one batch");
        *total += size;
        *text += &format!("#include \"{}\"\n", path.display());
    }
    batches.into_iter().map(|(_, text)| text).collect()
}

/// `compiler` is a program, or a program with arguments such as `ccache g++`.
fn compile(compiler: &str, unit: &str, object: &str) -> io::Result<Child> {
    let words: Vec<&str> = if Path::new(compiler).is_file() {
        vec![compiler]
    } else {
        compiler.split_whitespace().collect()
    };
    Command::new(words[0])
        .args(&words[1..])
        .args(FLAGS)
        .args(["-iquote.", unit, "-o", object])
        .spawn()
        .map_err(|e| io::Error::other(format!("cannot run the C++ compiler `{compiler}`: {e}")))
}
