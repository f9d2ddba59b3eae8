#![no_std]

use trell_derive::Trellable;

#[derive(Trellable)]
pub struct Owned(pub u8);

#[derive(Trellable)]
pub struct Borrowed<'a, T>(pub &'a T);

#[derive(Trellable)]
#[trell(prove_covariance_manually)]
pub struct Manual<'a, T>(pub &'a T, pub T);
